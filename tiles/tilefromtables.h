#pragma once

#include "tiles/groove.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

class TShadeTables;

// The tile size at which every pixel sits on a whole unit of the geometry
// (pixel I is the point I), so that the tables' integer geometry holds.
inline constexpr int NativeTileSize = TileUnits;

// A tile of the native size as its grey levels, row by row. Each row has
// room for 32 levels, so that vector code may work on whole registers.
struct TTileLevels {
    static constexpr int RowStride = 32;

    std::uint8_t *Row(int J) { return Levels.data() + J * RowStride; }
    const std::uint8_t *Row(int J) const { return Levels.data() + J * RowStride; }

    alignas(64) std::array<std::uint8_t, NativeTileSize * RowStride> Levels;
};

// The tile that PaintTile paints at the native size, bit for bit, from the
// shade tables: integer geometry per pixel, and the plain arithmetic only
// for the few pixels whose distance lies on a step of the shade. These keep
// no state, so any number of threads may call them at once.
void ShadeTile(const TShadeTables &Tables, TGroove Groove, TTileLevels &Tile);

// Writes rows FirstRow to EndRow - 1 of tiles' levels side by side as R, G,
// B pixels, the first at Origin and each next one BytesPerLine further. Each
// row goes across all the tiles before the next, so that the bytes are
// written in the order they lie in memory, which a processor writes fastest.
void WriteTileLevels(std::span<const TTileLevels *const> Tiles, int FirstRow, int EndRow, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine);

// The instruction sets that tiles can be shaded with; the functions above
// use the widest that the processor has.
enum class TShadeKernel { Scalar, Avx2, Avx512 };
bool HasShadeKernel(TShadeKernel Kernel);

// ShadeTile, then WriteTileLevels, with the given instructions; throws
// std::invalid_argument where the processor lacks them.
void WriteTileFromTables(TShadeKernel Kernel, const TShadeTables &Tables, TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine);
