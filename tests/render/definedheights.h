#pragma once

#include "common/lutils_unit.h"
#include "platform/runtime/random.h"
#include "tests/support/definedsampling.h"
#include "tests/support/images.h"
#include "tiles/groove.h"
#include "tiles/tilepainter.h"

#include <cmath>
#include <cstdint>
#include <vector>

// A pixel's height computed here from its definition, apart from the
// renderer: 0 in the band, else the distance from the pixel's centre to the
// groove, clamped to 1..15, less 1, over 14.
inline double DefinedHeight(TGroove Groove, int TileSize, int I, int J)
{
    const auto InBand = [TileSize](int K) { return 15 * (2 * K + 1) < 2 * TileSize; };
    if (InBand(I) || InBand(J))
        return 0;
    const auto Centre = [TileSize](int K) { return TExtended(30 * (2 * K + 1) - TileSize) / TExtended(2 * TileSize); };
    const double Distance = DistancePointToSegment({Centre(I), Centre(J)}, GrooveStart(Groove), GrooveEnd(Groove));
    return (LimitToMinMax(Distance, 1.0, 15.0) - 1) / 14;
}

// The heights of the pavement of Seed, row by row: tiles drawn column by
// column.
inline std::vector<double> DefinedHeights(std::uint32_t Seed, int Columns, int Rows, int TileSize)
{
    TRandomGenerator Generator(Seed);
    std::vector<TGroove> Grooves; // column-major
    for (int Tile = 0; Tile < Columns * Rows; ++Tile)
        Grooves.push_back(DrawGroove(Generator));
    const int Width = Columns * TileSize;
    std::vector<double> Heights(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Rows * TileSize));
    for (int Y = 0; Y < Rows * TileSize; ++Y)
        for (int X = 0; X < Width; ++X)
            Heights[static_cast<std::size_t>(Y * Width + X)] =
                DefinedHeight(Grooves[static_cast<std::size_t>(X / TileSize * Rows + Y / TileSize)], TileSize, X % TileSize, Y % TileSize);
    return Heights;
}

// The pavement of Seed, of Columns x Rows square tiles over Width x Height
// pixels, by the definition of any image size (definedsampling.h): each
// pixel's sample point, tile and band from its column and its row.
struct TDefinedPixel {
    TGroove Groove;
    int Column, Row; // of its tile
    TSimpleCoords2D Point;
    bool InBand;
};

inline std::vector<TDefinedPixel> DefinedPixels(std::uint32_t Seed, int Columns, int Rows, int Width, int Height)
{
    TRandomGenerator Generator(Seed);
    std::vector<TGroove> Grooves; // column-major
    for (int Tile = 0; Tile < Columns * Rows; ++Tile)
        Grooves.push_back(DrawGroove(Generator));
    std::vector<TDefinedPixel> Pixels;
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            const TDefinedSample Across = DefinedSample(X, Width, Columns), Down = DefinedSample(Y, Height, Rows);
            Pixels.push_back({Grooves[static_cast<std::size_t>(Across.Tile * Rows + Down.Tile)], static_cast<int>(Across.Tile),
                static_cast<int>(Down.Tile), {Across.X, Down.X}, Across.InBand || Down.InBand});
        }
    return Pixels;
}

inline std::vector<double> DefinedHeightsOfSize(std::uint32_t Seed, int Columns, int Rows, int Width, int Height)
{
    std::vector<double> Heights;
    for (const TDefinedPixel &Pixel : DefinedPixels(Seed, Columns, Rows, Width, Height)) {
        const double Distance = DistancePointToSegment(Pixel.Point, GrooveStart(Pixel.Groove), GrooveEnd(Pixel.Groove));
        Heights.push_back(Pixel.InBand ? 0 : (LimitToMinMax(Distance, 1.0, 15.0) - 1) / 14);
    }
    return Heights;
}

// Its colours: each pixel shaded by its distance, then lightened in the band.
inline TImage DefinedAlbedoOfSize(std::uint32_t Seed, int Columns, int Rows, int Width, int Height, TGraphicsColor TileColor = PrimaryColor)
{
    TImage Image{Width, Height, {}};
    for (const TDefinedPixel &Pixel : DefinedPixels(Seed, Columns, Rows, Width, Height)) {
        const TGraphicsColor Shade = ShadeColor(DistancePointToSegment(Pixel.Point, GrooveStart(Pixel.Groove), GrooveEnd(Pixel.Groove)), TileColor);
        const TGraphicsColor Color = Pixel.InBand ? BandColor(Shade) : Shade;
        Image.Pixels.insert(Image.Pixels.end(), {Red(Color), Green(Color), Blue(Color)});
    }
    return Image;
}

// The height map's samples of the heights: h x 65535 to nearest, ties to even.
inline std::vector<std::uint16_t> DefinedSamples(const std::vector<double> &Heights)
{
    std::vector<std::uint16_t> Samples;
    for (const double Height : Heights)
        Samples.push_back(static_cast<std::uint16_t>(std::nearbyint(Height * 65535)));
    return Samples;
}
