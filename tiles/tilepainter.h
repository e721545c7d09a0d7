#pragma once

#include "platform/runtime/graphics.h"
#include "tiles/groove.h"

#include <cstddef>
#include <cstdint>

class TBitmap;

// The tile's base grey, 128 in each channel.
inline constexpr TGraphicsColor PrimaryColor = 0x808080;

// The two top rows and two left columns carry the light edge band.
inline constexpr int EdgeBandWidth = 2;

// The shade of a pixel at Distance from the groove: the base grey lightened
// by that distance clamped to 1..15 percent.
TGraphicsColor ShadeColor(double Distance);

// The shade's percentage: Distance clamped to 1..15.
double ShadePercent(double Distance);

// An edge band pixel: its shade lightened by 30 percent.
TGraphicsColor BandColor(TGraphicsColor Shade);

// Paints a TileSize x TileSize bitmap pixel by pixel: each pixel is shaded by
// its distance to the groove, then the edge band is lightened. This is the
// plain algorithm that every faster way of making a tile is checked against.
void PaintTile(TBitmap &Tile, TGroove Groove);

// A way of writing a tile as TileSize rows of TileSize R, G, B pixels, the
// first at Origin and each next one BytesPerLine further.
using TTileWriter = void (*)(TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine);

// Writes the tile that PaintTile paints.
void WriteReferenceTile(TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine);
