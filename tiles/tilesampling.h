#pragma once

#include "platform/runtime/extended.h"
#include "tiles/groove.h"

#include <cstdint>

// Where the pixels of a tile of TileSize x TileSize pixels (any TileSize of
// at least 1) sample the tile's geometry: each at its centre, in the units
// of the groove (0 to TileUnits), so that a pavement is the same at every
// size. At TileSize == TileUnits pixel I is the point I itself.

// The two top rows and two left columns of units carry the light edge band.
inline constexpr int EdgeBandWidth = 2;

// The coordinate of the centre of pixel I: (TileUnits (2 I + 1) - TileSize) /
// (2 TileSize), both integers converted exactly and divided once in the
// extended type.
TExtended SampleCoordinate(int I, int TileSize);

// Whether the centre of column (or row) I lies within the edge band's
// EdgeBandWidth units.
constexpr bool IsInEdgeBand(int I, int TileSize)
{
    return std::int64_t{TileUnits} * (2 * std::int64_t{I} + 1) < 2 * std::int64_t{EdgeBandWidth} * TileSize;
}

// How many columns (or rows) of a tile lie in the edge band: they are the
// first ones.
constexpr int EdgeBandPixels(int TileSize)
{
    int Pixels = 0;
    while (Pixels < TileSize && IsInEdgeBand(Pixels, TileSize))
        ++Pixels;
    return Pixels;
}
