#pragma once

#include "graphics.h"
#include "groove.h"

#include <cstddef>
#include <cstdint>

class TBitmap;

// The tile's base grey, 128 in each channel.
inline constexpr TGraphicsColor PrimaryColor = 0x808080;

// Paints a TileSize x TileSize bitmap pixel by pixel: each pixel is the base
// grey lightened by its distance to the groove (clamped to 1..15 percent),
// then the two top rows and two left columns are lightened by 30 percent.
void PaintTile(TBitmap &Tile, TGroove Groove);

// Writes the same tile as TileSize rows of TileSize R, G, B pixels, the first
// at Origin and each next one BytesPerLine further.
void WriteTile(TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine);
