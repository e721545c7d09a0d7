#pragma once

#include "platform/runtime/extended.h"

#include <cstdint>

// How the pixels of one side of a pavement lie over its tiles: Pixels()
// pixels across Tiles() tiles, in lowest terms, so that a tile size of S is
// S over 1 and an image of W pixels over C tiles is W / C reduced. Pixel g's
// centre lies at u = 30 Tiles (2 g + 1) / (2 Pixels) units of the 30-unit
// tile; it is in tile t = floor(u / 30), a centre on a boundary in the tile
// on its right, and samples the tile at u - 30 t - 1/2. Every Pixels()
// pixels and Tiles() tiles the same samples come again.
class TTileScale {
public:
    // Tiles of TileSize pixels a side, at least 1.
    explicit TTileScale(int TileSize) : TTileScale(TileSize, 1) {}
    // ImagePixels pixels over TileCount tiles, both at least 1 and below 2^31.
    TTileScale(std::int64_t ImagePixels, std::int64_t TileCount);

    std::int64_t Pixels() const { return FPixels; }
    std::int64_t Tiles() const { return FTiles; }
    // Whether every tile is Size pixels.
    bool IsTileSize(std::int64_t Size) const { return FTiles == 1 && FPixels == Size; }
    // The pixels a tile on average, in double: W / C.
    double PixelsPerTile() const { return static_cast<double>(FPixels) / static_cast<double>(FTiles); }
    // The most pixels any tile has: Pixels / Tiles rounded up.
    int MostTilePixels() const { return static_cast<int>((FPixels + FTiles - 1) / FTiles); }

    // The tile that Pixel lies in, and the first pixel of Tile (that of the
    // next tile where Tile has none): TileOf(FirstPixel(t)) == t wherever t
    // has a pixel.
    std::int64_t TileOf(std::int64_t Pixel) const;
    std::int64_t FirstPixel(std::int64_t Tile) const;
    int PixelsOf(std::int64_t Tile) const { return static_cast<int>(FirstPixel(Tile + 1) - FirstPixel(Tile)); }

    // Where Pixel samples its tile, X = u - 30 t - 1/2: the integer
    // 30 Tiles (2 g + 1) - 60 Pixels t - Pixels, converted exactly and divided
    // once by 2 Pixels in the extended type. The same quotient as that of any
    // multiple of both integers, such as W and C unreduced.
    TExtended SampleCoordinate(std::int64_t Pixel) const;
    // Whether Pixel's centre lies within the edge band: u - 30 t < 2.
    bool IsInEdgeBand(std::int64_t Pixel) const;

    friend bool operator==(const TTileScale &, const TTileScale &) = default;

private:
    // Tiles (2 g + 1) - 2 Pixels t for Pixel g in tile t: 2 Pixels (u - 30 t) / 30,
    // from 0 to 2 Pixels - 1.
    std::int64_t Offset(std::int64_t Pixel) const;

    std::int64_t FPixels;
    std::int64_t FTiles;
};

// Where a tile lies in its pavement: its column and row, from 0.
struct TTilePlace {
    int Column = 0;
    int Row = 0;
};
