#pragma once

#include "platform/runtime/extended.h"
#include "tiles/groove.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class TShadeTables;

// Tiles of any size, pixel rows at a time, bit for bit as PaintTile paints
// them. A pixel's sample point is no longer on whole units, so its distance
// is not integer geometry: each pixel's squared distance to the groove is
// computed in double, within far less than the tables' margin of the exact
// one, and its level read from the tables' buckets of squared distance. The
// pixels whose squared distance lies within the margin of a step take the
// plain arithmetic. Keeps no state while it writes, so that any number of
// threads may write at once.
class TSampledTiles {
public:
    // The tables of the red, green and blue channels of the tile's colour:
    // the same ones thrice for a grey.
    using TChannelTables = std::array<const TShadeTables *, 3>;

    TSampledTiles(const TChannelTables &Tables, int TileSize);

    // Writes rows FirstRow to EndRow - 1 of the tiles of Grooves side by side
    // as R, G, B pixels: the first tile at Origin, each next one TileSize
    // pixels to its right, each next row BytesPerLine further.
    void WriteRows(std::span<const TGroove> Grooves, int FirstRow, int EndRow, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine) const;

    // Writes the height of each pixel of rows FirstRow to EndRow - 1 of the
    // tiles side by side, each row RowStride doubles after the one before,
    // from the estimated distance d: 0 in the edge band, else (d - 1) / 14
    // with d clamped to 1..15. Each lies within HeightError of the height
    // that the plain arithmetic's distance gives, which ExactHeight tells,
    // and 0 and 1, where the clamp or the band decides, are exact: a d near
    // a bound of the clamp is the plain arithmetic's.
    void WriteHeights(std::span<const TGroove> Grooves, int FirstRow, int EndRow, double *Origin, std::ptrdiff_t RowStride) const;
    static constexpr double HeightError = 1e-11;

    // The height of pixel (I, J) of Groove's tile from the plain arithmetic.
    double ExactHeight(TGroove Groove, int I, int J) const;

    // How many pixels of a row WriteRows works on at a time, on its stack.
    static constexpr int ChunkPixels = 256;

private:
    struct TChunk;

    // The squared distance of each pixel of Chunk, estimated.
    void Estimate(TChunk &Chunk) const;
    // Each pixel's level in one channel, from its estimate or, near a step,
    // from the plain arithmetic.
    void Resolve(const TShadeTables &Tables, const TChunk &Chunk, std::span<std::uint8_t> Levels) const;
    // Pixel (I, J)'s sample point, exact, for the plain arithmetic.
    TSimpleCoords2D ExactPoint(int I, int J) const;

    TChannelTables FTables;
    bool FGrey;
    int FTileSize;
    int FBandPixels;
    // The sample coordinates: rounded to double for the fast estimate, and
    // exact for the plain arithmetic.
    std::vector<double> FCoordinates;
    std::vector<TExtended> FExactCoordinates;
};
