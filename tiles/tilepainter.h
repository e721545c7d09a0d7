#pragma once

#include "platform/runtime/graphics.h"
#include "tiles/groove.h"
#include "tiles/tilesampling.h"

#include <cstddef>
#include <cstdint>

class TBitmap;

// The tile's colour unless one is asked for: mid-grey, 128 in each channel.
inline constexpr TGraphicsColor PrimaryColor = 0x808080;

// The shade of a pixel at Distance from the groove: the tile's colour
// lightened by that distance clamped to 1..15 percent.
TGraphicsColor ShadeColor(double Distance, TGraphicsColor TileColor = PrimaryColor);

// The shade's percentage: Distance clamped to 1..15.
inline constexpr double MinShadePercent = 1.0;
inline constexpr double MaxShadePercent = 15.0;
double ShadePercent(double Distance);

// An edge band pixel: its shade lightened by 30 percent.
TGraphicsColor BandColor(TGraphicsColor Shade);

// Paints a square bitmap of any size pixel by pixel: each pixel is shaded by
// the distance from its sample point (tilesampling.h) to the groove, then
// the edge band is lightened. This is the plain algorithm that every faster
// way of making a tile is checked against.
void PaintTile(TBitmap &Tile, TGroove Groove, TGraphicsColor TileColor = PrimaryColor);

// Writes the tile that PaintTile paints.
void WriteReferenceTile(TGroove Groove, int TileSize, TGraphicsColor TileColor, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine);
