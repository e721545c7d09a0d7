#pragma once

#include "tiles/groove.h"
#include "tiles/tilepainter.h"

#include <cstddef>
#include <cstdint>
#include <span>

// The fast way of writing tiles, as the pavement and the renderer use it:
// from the tiles kept in the shared cache, rows of pixels across runs of
// tiles.

// Writes the tile that PaintTile paints, fast, from the cache shared by all
// threads.
void WriteTile(TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine);

// A way of writing a row of tiles side by side, the first at Origin and each
// next one TileSize pixels to its right.
using TTileBandWriter = void (*)(std::span<const TGroove> Grooves, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine);

// WriteTile for each, but faster: rows of pixels are written across the
// tiles, in the order they lie in memory.
void WriteTileBand(std::span<const TGroove> Grooves, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine);

// A band written one tile after another by Writer.
template <TTileWriter Writer> void WriteEachTile(std::span<const TGroove> Grooves, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    for (std::size_t Tile = 0; Tile < Grooves.size(); ++Tile)
        Writer(Grooves[Tile], Origin + static_cast<std::ptrdiff_t>(Tile) * TileSize * 3, BytesPerLine);
}

// Tells that cache that Groove's tile is to be written soon, so that the
// processor starts loading it; only a hint, whatever writes the tile.
void PrefetchTile(TGroove Groove);
