#pragma once

#include "groove.h"

#include <array>
#include <cstddef>
#include <cstdint>

// A tile as its grey levels, row by row. Each row has room for 32 levels, so
// that vector code may work on whole registers.
struct TTileLevels {
    static constexpr int RowStride = 32;

    std::uint8_t *Row(int J) { return Levels.data() + J * RowStride; }
    const std::uint8_t *Row(int J) const { return Levels.data() + J * RowStride; }

    alignas(32) std::array<std::uint8_t, TileSize * RowStride> Levels;
};

// The tile that PaintTile paints, bit for bit, from the shade tables: integer
// geometry per pixel, and the plain arithmetic only for the few pixels whose
// distance lies on a step of the shade. These keep no state, so any number
// of threads may call them at once. They use AVX2 where the processor has it.
void ShadeTile(TGroove Groove, TTileLevels &Tile);

// Writes a tile's levels as TileSize rows of TileSize R, G, B pixels, the
// first at Origin and each next one BytesPerLine further.
void WriteTileLevels(const TTileLevels &Tile, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine);

// ShadeTile, then WriteTileLevels.
void WriteTileFromTables(TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine);

// The same with plain scalar code on any processor.
void WriteTileFromTablesScalar(TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine);
