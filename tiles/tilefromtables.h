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

// A tile of a colour whose channels differ: its levels in red, green and
// blue, each from the tables of its channel.
using TTileChannels = std::array<const TTileLevels *, 3>;

// WriteTileLevels for such tiles, each pixel's channels from its three.
void WriteTileChannels(std::span<const TTileChannels> Tiles, int FirstRow, int EndRow, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine);

// The instruction sets that tiles can be shaded with; the functions above
// use the widest that serves.
enum class TShadeKernel { Scalar, Avx2, Avx512 };

// Whether Kernel can shade with Tables here: whether the processor has its
// instructions, and the tables fit its registers.
bool HasShadeKernel(TShadeKernel Kernel, const TShadeTables &Tables);

// ShadeTile and WriteTileLevels with the given instructions; they throw
// std::invalid_argument where HasShadeKernel says no (WriteTileLevels asks
// only for the processor's instructions).
void ShadeTile(TShadeKernel Kernel, const TShadeTables &Tables, TGroove Groove, TTileLevels &Tile);
void WriteTileLevels(TShadeKernel Kernel, std::span<const TTileLevels *const> Tiles, int FirstRow, int EndRow, std::uint8_t *Origin,
    std::ptrdiff_t BytesPerLine);
