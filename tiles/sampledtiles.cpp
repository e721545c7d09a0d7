#include "tiles/sampledtiles.h"

#include "common/lutils_unit.h"
#include "tiles/shadetables.h"
#include "tiles/tilepainter.h"
#include "tiles/tilesampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A groove in double, where its whole-unit ends are exact.
struct TGrooveGeometry {
    explicit TGrooveGeometry(TGroove Groove)
        : From(GrooveStart(Groove)), To(GrooveEnd(Groove)), FromX(static_cast<double>(From.X)), FromY(static_cast<double>(From.Y)),
          GrooveX(static_cast<double>(To.X) - FromX), GrooveY(static_cast<double>(To.Y) - FromY),
          SquaredLength(GrooveX * GrooveX + GrooveY * GrooveY)
    {
    }

    TSimpleCoords2D From, To;
    double FromX, FromY, GrooveX, GrooveY, SquaredLength;
};

// 0 along the groove, rising to 1 at 15 units from it, from the distance
// clamped as the shade clamps it.
double HeightOfClamped(double Clamped)
{
    return (Clamped - MinShadePercent) / (MaxShadePercent - MinShadePercent);
}

double HeightOfDistance(double Distance)
{
    return HeightOfClamped(ShadePercent(Distance));
}

// Whether a squared distance lies so near a bound of the clamp that the
// estimate cannot tell on which side the plain arithmetic's falls.
bool NearClampBound(double Square)
{
    return std::abs(Square - MinShadePercent * MinShadePercent) <= TShadeTables::Margin ||
        std::abs(Square - MaxShadePercent * MaxShadePercent) <= TShadeTables::Margin;
}

} // namespace

// Pixels FirstColumn to FirstColumn + Count - 1 of row J of one tile, of one
// repetition of the scale; those before BandEnd, or all where the row is,
// in the band.
struct TSampledTiles::TChunk {
    const TGrooveGeometry &Tile;
    int J, FirstColumn;
    std::size_t Count;
    bool RowInBand;
    int BandEnd;
    std::array<double, ChunkPixels> Squares{};
    std::array<std::int32_t, ChunkPixels> Buckets{};
};

TSampledTiles::TSampledTiles(const TChannelTables &Tables, TTileScale Scale)
    : FTables(Tables), FGrey(Tables[0] == Tables[1] && Tables[1] == Tables[2]), FScale(Scale)
{
    const auto Pixels = static_cast<int>(Scale.Pixels()), Tiles = static_cast<int>(Scale.Tiles());
    FCoordinates.reserve(static_cast<std::size_t>(Pixels));
    FExactCoordinates.reserve(static_cast<std::size_t>(Pixels));
    for (int I = 0; I < Pixels; ++I) {
        FExactCoordinates.push_back(Scale.SampleCoordinate(I));
        FCoordinates.push_back(static_cast<double>(FExactCoordinates.back()));
    }
    FStarts.reserve(static_cast<std::size_t>(Tiles) + 1);
    FBandEnds.reserve(static_cast<std::size_t>(Tiles));
    for (int Tile = 0; Tile <= Tiles; ++Tile)
        FStarts.push_back(static_cast<int>(Scale.FirstPixel(Tile)));
    for (int Tile = 0; Tile < Tiles; ++Tile) {
        int End = FStarts[static_cast<std::size_t>(Tile)];
        while (End < FStarts[static_cast<std::size_t>(Tile) + 1] && Scale.IsInEdgeBand(End))
            ++End;
        FBandEnds.push_back(End);
    }
}

std::uint64_t TSampledTiles::MemoryBytes(TTileScale Scale)
{
    return static_cast<std::uint64_t>(Scale.Pixels()) * (sizeof(double) + sizeof(TExtended)) +
        (2 * static_cast<std::uint64_t>(Scale.Tiles()) + 1) * sizeof(int);
}

template <typename TRowStart, typename TRun>
void TSampledTiles::ForEachRun(std::span<const TGroove> Grooves, int FirstRow, int EndRow, TTilePlace First, TRowStart RowStart, TRun Run) const
{
    const int Row = Repeated(First.Row);
    const int RowStartPixel = FStarts[static_cast<std::size_t>(Row)], RowBandEnd = FBandEnds[static_cast<std::size_t>(Row)];
    for (int J = RowStartPixel + FirstRow; J < RowStartPixel + EndRow; ++J) {
        RowStart(J - RowStartPixel - FirstRow);
        int Column = Repeated(First.Column);
        for (const TGroove Groove : Grooves) {
            const TGrooveGeometry Tile(Groove);
            const int Start = FStarts[static_cast<std::size_t>(Column)], End = FStarts[static_cast<std::size_t>(Column) + 1];
            const int BandEnd = FBandEnds[static_cast<std::size_t>(Column)];
            Column = Column + 1 == static_cast<int>(FScale.Tiles()) ? 0 : Column + 1;
            for (int I = Start; I < End; I += ChunkPixels)
                Run(Tile, J, I, static_cast<std::size_t>(std::min(ChunkPixels, End - I)), J < RowBandEnd, BandEnd);
        }
    }
}

void TSampledTiles::WriteRows(std::span<const TGroove> Grooves, int FirstRow, int EndRow, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine,
    TTilePlace First) const
{
    std::array<std::array<std::uint8_t, ChunkPixels>, 3> Levels;
    std::uint8_t *Pixel = Origin;
    ForEachRun(
        Grooves, FirstRow, EndRow, First, [&](int Line) { Pixel = Origin + Line * BytesPerLine; },
        [&](const TGrooveGeometry &Tile, int J, int I, std::size_t Count, bool RowInBand, int BandEnd) {
            TChunk Chunk{Tile, J, I, Count, RowInBand, BandEnd};
            Estimate(Chunk);
            if (FGrey) {
                Resolve(*FTables[0], Chunk, {Levels[0].data(), Chunk.Count});
                for (std::size_t K = 0; K < Chunk.Count; ++K, Pixel += 3)
                    std::memset(Pixel, Levels[0][K], 3);
                return;
            }
            for (std::size_t Channel = 0; Channel < 3; ++Channel)
                Resolve(*FTables[Channel], Chunk, {Levels[Channel].data(), Chunk.Count});
            for (std::size_t K = 0; K < Chunk.Count; ++K)
                for (std::size_t Channel = 0; Channel < 3; ++Channel)
                    *Pixel++ = Levels[Channel][K];
        });
}

void TSampledTiles::WriteHeights(std::span<const TGroove> Grooves, int FirstRow, int EndRow, double *Origin, std::ptrdiff_t RowStride,
    TTilePlace First) const
{
    double *Height = Origin;
    ForEachRun(
        Grooves, FirstRow, EndRow, First, [&](int Line) { Height = Origin + Line * RowStride; },
        [&](const TGrooveGeometry &Tile, int J, int I, std::size_t Count, bool RowInBand, int BandEnd) {
            if (RowInBand) {
                std::fill(Height, Height + Count, 0.0);
                Height += Count;
                return;
            }
            TChunk Chunk{Tile, J, I, Count, false, BandEnd};
            Estimate(Chunk);
            // The clamp as LimitToMinMax makes it, for the finite
            // distances here, in a loop that the compiler makes vector
            // code; then the band and the bounds of the clamp.
            for (std::size_t K = 0; K < Count; ++K)
                Height[K] = HeightOfClamped(std::min(MaxShadePercent, std::max(MinShadePercent, std::sqrt(Chunk.Squares[K]))));
            for (std::size_t K = 0; K < Count; ++K) {
                const int Pixel = I + static_cast<int>(K);
                if (Pixel < BandEnd)
                    Height[K] = 0;
                else if (NearClampBound(Chunk.Squares[K]))
                    Height[K] = HeightOfDistance(DistancePointToSegment(ExactPoint(Pixel, J), Tile.From, Tile.To));
            }
            Height += Count;
        });
}

double TSampledTiles::ExactHeight(TGroove Groove, std::int64_t X, std::int64_t Y) const
{
    if (FScale.IsInEdgeBand(X) || FScale.IsInEdgeBand(Y))
        return 0;
    const TSimpleCoords2D Point = ExactPoint(static_cast<int>(X % FScale.Pixels()), static_cast<int>(Y % FScale.Pixels()));
    return HeightOfDistance(DistancePointToSegment(Point, GrooveStart(Groove), GrooveEnd(Groove)));
}

TSimpleCoords2D TSampledTiles::ExactPoint(int I, int J) const
{
    return {FExactCoordinates[static_cast<std::size_t>(I)], FExactCoordinates[static_cast<std::size_t>(J)]};
}

void TSampledTiles::Estimate(TChunk &Chunk) const
{
    const TGrooveGeometry &Tile = Chunk.Tile;
    // The squared distance from each pixel's sample point (X, Y), relative to
    // the groove's start, to the groove: beside it where the foot of the
    // perpendicular falls inside, else to the nearer end. Both agree where
    // the foot meets an end, so a rounding that picks the other one changes
    // the distance by far less than the margin.
    const double Y = FCoordinates[static_cast<std::size_t>(Chunk.J)] - Tile.FromY;
    const double AlongOfY = Y * Tile.GrooveY;
    const double CrossOfY = Y * Tile.GrooveX;
    const double ToFromOfY = Y * Y;
    const double ToToOfY = (Y - Tile.GrooveY) * (Y - Tile.GrooveY);
    const double InverseLength = Tile.SquaredLength > 0 ? 1 / Tile.SquaredLength : 0;
    constexpr double LastBucket = TShadeTables::SquaredDistanceBuckets();
    const double *Columns = FCoordinates.data() + Chunk.FirstColumn;
    for (std::size_t K = 0; K < Chunk.Count; ++K) {
        const double X = Columns[K] - Tile.FromX;
        const double Along = X * Tile.GrooveX + AlongOfY;
        const double Cross = X * Tile.GrooveY - CrossOfY;
        const double XTo = X - Tile.GrooveX;
        const double ToEnd = std::min(X * X + ToFromOfY, XTo * XTo + ToToOfY);
        const double Square = Along > 0 && Along < Tile.SquaredLength ? Cross * Cross * InverseLength : ToEnd;
        Chunk.Squares[K] = Square;
        Chunk.Buckets[K] = static_cast<std::int32_t>(std::min(Square * TShadeTables::BucketsPerSquaredUnit, LastBucket));
    }
}

void TSampledTiles::Resolve(const TShadeTables &Tables, const TChunk &Chunk, std::span<std::uint8_t> Levels) const
{
    const bool RowInBand = Chunk.RowInBand;
    const std::uint8_t *Plain = Tables.BySquaredDistance(RowInBand);
    const std::uint8_t *Banded = Tables.BySquaredDistance(true);
    for (std::size_t K = 0; K < Chunk.Count; ++K) {
        const int I = Chunk.FirstColumn + static_cast<int>(K);
        const bool InBand = RowInBand || I < Chunk.BandEnd;
        std::uint8_t Level = (InBand ? Banded : Plain)[Chunk.Buckets[K]];
        if (Level != TShadeTables::Undecided) {
            Levels[K] = Level;
            continue;
        }
        // Near a step: first the exact step search on the estimate, then,
        // within the margin, the plain arithmetic itself.
        Level = Tables.LevelNear(Chunk.Squares[K]);
        if (Level == TShadeTables::Undecided) {
            Level = Tables.Shade(DistancePointToSegment(ExactPoint(I, Chunk.J), Chunk.Tile.From, Chunk.Tile.To));
        }
        Levels[K] = InBand ? Tables.Banded(Level) : Level;
    }
}
