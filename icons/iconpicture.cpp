/*
 * Draws the icon's source picture and scales it to each icon size. DrawIconPavement has a tile
 * engine write four fixed grooved tiles into a 2 x 2 grid of a 24-bit bitmap, then stretches the
 * greys through a lookup table. ScaleSmoothly resamples a 24-bit bitmap to a square with separable
 * tent filters from TentTaps. It filters across into unrounded doubles first, then down into
 * bytes, so rounding happens once.
 */
#include "icons/iconpicture.h"

#include "platform/runtime/bitmap.h"
#include "tiles/groove.h"
#include "tiles/tileengine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Grooves chosen to look like a stretch of paving rather than a pattern.
constexpr TGroove IconGrooves[2][2] = {
    {{TopSide, 6, RightSide, 23}, {LeftSide, 9, BottomSide, 24}},
    {{TopSide, 21, LeftSide, 4}, {BottomSide, 13, RightSide, 5}},
};

void StretchContrast(TBitmap &Bitmap)
{
    std::array<std::uint8_t, 256> Stretched{};
    for (int Level = 0; Level < 256; ++Level)
        Stretched[Level] = static_cast<std::uint8_t>(std::clamp((Level - 125) * 3 + 60, 0, 255));
    for (int Row = 0; Row < Bitmap.Height(); ++Row) {
        std::uint8_t *Line = Bitmap.ScanLine(Row);
        // Only the Width * 3 pixel bytes of each row are mapped. Every channel uses the same
        // table, so a grey pixel stays grey.
        std::transform(Line, Line + Bitmap.Width() * 3, Line, [&](std::uint8_t Level) { return Stretched[Level]; });
    }
}

// The source pixels that make one pixel of the scaled image, and their
// weights, which add up to one.
struct TTaps {
    // Index of the source pixel taken by Weights[0]; each later weight is for the next pixel.
    int First = 0;
    std::vector<double> Weights;
};

// Along one axis of From pixels scaled to To.
std::vector<TTaps> TentTaps(int From, int To)
{
    const double Scale = double(From) / To;
    // Scale is source pixels per output pixel. The tent reaches HalfWidth source pixels either
    // side of the centre, at least one, so an enlargement blends only neighbours.
    const double HalfWidth = std::max(Scale, 1.0);
    std::vector<TTaps> Taps(static_cast<std::size_t>(To));
    for (int Out = 0; Out < To; ++Out) {
        // Pixel centres sit at k + 0.5. Example: 64 to 16 gives Scale 4, so output 0 has centre 2
        // and taps source pixels 0 to 6.
        const double Centre = (Out + 0.5) * Scale;
        const int First = std::max(0, static_cast<int>(std::floor(Centre - HalfWidth)));
        // The tent is cut at the image's edges rather than repeating edge pixels.
        const int Last = std::min(From - 1, static_cast<int>(std::ceil(Centre + HalfWidth)));
        TTaps &Tap = Taps[static_cast<std::size_t>(Out)];
        Tap.First = First;
        double Sum = 0;
        for (int In = First; In <= Last; ++In) {
            // Continuing the example, pixels 0 to 6 weigh 0.625, 0.875, 0.875, 0.625, 0.375, 0.125
            // and 0. Pixel 6 lies past the tent and gets 0.
            const double Weight = std::max(0.0, 1.0 - std::abs(In + 0.5 - Centre) / HalfWidth);
            Tap.Weights.push_back(Weight);
            Sum += Weight;
        }
        // Dividing by the sum, 3.5 in the example, brings a tent cut by the edge back to a total
        // of one, so flat areas keep their level.
        for (double &Weight : Tap.Weights)
            Weight /= Sum;
    }
    return Taps;
}

} // namespace

void DrawIconPavement(TBitmap &Pavement)
{
    TTileEngine Engine(NativeTileSize);
    Pavement.SetPixelFormat(TPixelFormat::pf24bit);
    // The size must be set before ScanLine is used; the result is 2 x 2 tiles of NativeTileSize.
    Pavement.SetWidth(2 * NativeTileSize);
    Pavement.SetHeight(2 * NativeTileSize);
    for (int I = 0; I < 2; ++I)
        for (int J = 0; J < 2; ++J)
            Engine.WriteTiles({&IconGrooves[I][J], 1}, Pavement.ScanLine(J * NativeTileSize) + I * NativeTileSize * 3, Pavement.BytesPerLine());
    // Applied once, after all four tiles are drawn.
    StretchContrast(Pavement);
}

void ScaleSmoothly(const TBitmap &Source, int Side, TBitmap &Scaled)
{
    const std::vector<TTaps> Across = TentTaps(Source.Width(), Side);
    // Width and height are scaled separately to Side, so a non-square source comes out square.
    const std::vector<TTaps> Down = TentTaps(Source.Height(), Side);
    // Across first, kept unrounded, then down.
    const std::size_t RowSamples = static_cast<std::size_t>(Side) * 3;
    // One row per source row, each holding Side pixels of three channels as unrounded sums.
    std::vector<double> Wide(static_cast<std::size_t>(Source.Height()) * RowSamples);
    for (int Row = 0; Row < Source.Height(); ++Row) {
        const std::uint8_t *Line = Source.ScanLine(Row);
        double *Out = Wide.data() + static_cast<std::size_t>(Row) * RowSamples;
        for (int X = 0; X < Side; ++X) {
            const TTaps &Tap = Across[static_cast<std::size_t>(X)];
            for (int Channel = 0; Channel < 3; ++Channel) {
                double Sum = 0;
                for (std::size_t K = 0; K < Tap.Weights.size(); ++K)
                    Sum += Tap.Weights[K] * Line[(Tap.First + static_cast<int>(K)) * 3 + Channel];
                Out[X * 3 + Channel] = Sum;
            }
        }
    }
    Scaled.SetPixelFormat(TPixelFormat::pf24bit);
    Scaled.SetWidth(Side);
    Scaled.SetHeight(Side);
    for (int Y = 0; Y < Side; ++Y) {
        const TTaps &Tap = Down[static_cast<std::size_t>(Y)];
        std::uint8_t *Line = Scaled.ScanLine(Y);
        for (std::size_t Sample = 0; Sample < RowSamples; ++Sample) {
            double Sum = 0;
            for (std::size_t K = 0; K < Tap.Weights.size(); ++K)
                Sum += Tap.Weights[K] * Wide[(static_cast<std::size_t>(Tap.First) + K) * RowSamples + Sample];
            // The weights sum to one, so Sum stays near 0..255. The clamp only catches
            // floating-point spill past either end.
            Line[Sample] = static_cast<std::uint8_t>(std::clamp(std::lround(Sum), 0L, 255L));
        }
    }
}
