#pragma once

#include "graphics.h"
#include "groove.h"

#include <cstddef>
#include <cstdint>
#include <span>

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

// Writes the same tile fast, from a cache shared by all threads (tilecache.cpp).
void WriteTile(TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine);

// A way of writing a row of tiles side by side, the first at Origin and each
// next one TileSize pixels to its right.
using TTileBandWriter = void (*)(std::span<const TGroove> Grooves, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine);

// WriteTile for each, but faster: rows of pixels are written across the
// tiles, in the order they lie in memory (tilecache.cpp).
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
