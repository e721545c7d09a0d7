#pragma once

#include "platform/runtime/extended.h"
#include "tiles/groove.h"
#include "tiles/tilescale.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class TShadeTables;

// Tiles of any size, pixel rows at a time, bit for bit as PaintTile paints
// them, or of any scale (tilescale.h), where tiles side by side may differ
// by a pixel and sample at other points. A pixel's sample point is no
// longer on whole units, so its distance is not integer geometry: each
// pixel's squared distance to the groove is computed in double, within far
// less than the tables' margin of the exact one, and its level read from
// the tables' buckets of squared distance. The pixels whose squared distance
// lies within the margin of a step take the plain arithmetic. Keeps no state
// while it writes, so that any number of threads may write at once.
class TSampledTiles {
public:
    // The tables of the red, green and blue channels of the tile's colour:
    // the same ones thrice for a grey.
    using TChannelTables = std::array<const TShadeTables *, 3>;

    TSampledTiles(const TChannelTables &Tables, TTileScale Scale);

    // Writes rows FirstRow to EndRow - 1 of the tiles of Grooves side by side
    // as R, G, B pixels, the first one the tile at First of the pavement:
    // the first tile at Origin, each next one as many pixels to its right as
    // the one before has, each next row BytesPerLine further. Where the
    // scale is a whole tile size, every place gives the same tiles.
    void WriteRows(std::span<const TGroove> Grooves, int FirstRow, int EndRow, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine,
        TTilePlace First = {}) const;

    // Writes the height of each pixel of rows FirstRow to EndRow - 1 of the
    // tiles side by side, each row RowStride doubles after the one before,
    // from the estimated distance d: 0 in the edge band, else (d - 1) / 14
    // with d clamped to 1..15. Each lies within HeightError of the height
    // that the plain arithmetic's distance gives, which ExactHeight tells,
    // and 0 and 1, where the clamp or the band decides, are exact: a d near
    // a bound of the clamp is the plain arithmetic's.
    void WriteHeights(std::span<const TGroove> Grooves, int FirstRow, int EndRow, double *Origin, std::ptrdiff_t RowStride,
        TTilePlace First = {}) const;
    static constexpr double HeightError = 1e-11;

    // The height of the pavement's pixel (X, Y), which lies in Groove's
    // tile, from the plain arithmetic; at a whole tile size pixel (I, J) of
    // any tile is that of the first.
    double ExactHeight(TGroove Groove, std::int64_t X, std::int64_t Y) const;

    // What it holds beside the tables: the sample coordinates of one
    // repetition of the scale, and where its tiles start and their bands end.
    static std::uint64_t MemoryBytes(TTileScale Scale);

    // How many pixels of a row WriteRows works on at a time, on its stack.
    static constexpr int ChunkPixels = 256;

private:
    struct TChunk;

    // RowStart(Line) before each row of rows FirstRow to EndRow - 1 of the
    // tiles of Grooves from First (Line 0 the first), then Run(tile, J, I,
    // Count, RowInBand, BandEnd) for each run of at most ChunkPixels of its
    // pixels, left to right: Count pixels from (I, J) of one repetition,
    // RowInBand where row J is in its tile's edge band, BandEnd where its
    // tile's band across ends.
    template <typename TRowStart, typename TRun>
    void ForEachRun(std::span<const TGroove> Grooves, int FirstRow, int EndRow, TTilePlace First, TRowStart RowStart, TRun Run) const;
    // The squared distance of each pixel of Chunk, estimated.
    void Estimate(TChunk &Chunk) const;
    // Each pixel's level in one channel, from its estimate or, near a step,
    // from the plain arithmetic.
    void Resolve(const TShadeTables &Tables, const TChunk &Chunk, std::span<std::uint8_t> Levels) const;
    // The sample point of pixel (I, J) of one repetition of the scale, exact,
    // for the plain arithmetic.
    TSimpleCoords2D ExactPoint(int I, int J) const;

    // The pavement's column or row of tiles Tile as the tile of one
    // repetition of the scale that samples alike.
    int Repeated(int Tile) const { return static_cast<int>(Tile % FScale.Tiles()); }

    TChannelTables FTables;
    bool FGrey;
    TTileScale FScale;
    // The sample coordinates of one repetition's pixels: rounded to double
    // for the fast estimate, and exact for the plain arithmetic.
    std::vector<double> FCoordinates;
    std::vector<TExtended> FExactCoordinates;
    // Tile T of a repetition has its pixels FStarts[T] to FStarts[T + 1] - 1
    // of it, those before FBandEnds[T] in the band.
    std::vector<int> FStarts;
    std::vector<int> FBandEnds;
};
