#include "tiles/tilescale.h"

#include "tests/support/definedsampling.h"
#include "tiles/tilesampling.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Odd sizes, primes, one tile, a pixel a tile, fewer pixels than tiles, and
// the 409.6 pixels a tile.
TEST(TileScale, SamplesEveryPixelAsTheDefinitionDoes)
{
    struct Case {
        std::int64_t Width, Columns;
    };
    for (const Case &C : {Case{97, 10}, Case{101, 7}, Case{4096, 10}, Case{5, 1}, Case{7, 7}, Case{7, 10}, Case{3, 6}, Case{1, 13},
             Case{9, 6}, Case{1009, 997}, Case{30, 1}, Case{300, 10}, Case{256, 1}}) {
        const TTileScale Scale(C.Width, C.Columns);
        std::int64_t Pixels = 0; // of the tiles before the one being checked
        for (std::int64_t Tile = 0; Tile <= C.Columns; ++Tile) {
            EXPECT_EQ(Scale.FirstPixel(Tile), Pixels) << "tile " << Tile << " of " << C.Columns << " in " << C.Width;
            while (Pixels < C.Width && DefinedSample(Pixels, C.Width, C.Columns).Tile == Tile)
                ++Pixels;
        }
        for (std::int64_t G = 0; G < C.Width; ++G) {
            const TDefinedSample Expected = DefinedSample(G, C.Width, C.Columns);
            EXPECT_EQ(Scale.TileOf(G), Expected.Tile) << G << " of " << C.Width << " over " << C.Columns;
            EXPECT_TRUE(Scale.SampleCoordinate(G) == Expected.X) << G << " of " << C.Width << " over " << C.Columns;
            EXPECT_EQ(Scale.IsInEdgeBand(G), Expected.InBand) << G << " of " << C.Width << " over " << C.Columns;
        }
    }
}

// Worked by hand: 3 pixels over 2 tiles put pixel 1's centre, at 30 units,
// on the boundary, so it starts the second tile and samples it at -1/2.
TEST(TileScale, GivesACentreOnABoundaryToTheTileOnItsRight)
{
    const TTileScale Scale(3, 2);
    EXPECT_EQ(Scale.TileOf(0), 0);
    EXPECT_EQ(Scale.TileOf(1), 1);
    EXPECT_EQ(Scale.TileOf(2), 1);
    EXPECT_EQ(Scale.PixelsOf(0), 1);
    EXPECT_EQ(Scale.PixelsOf(1), 2);
    EXPECT_EQ(static_cast<double>(Scale.SampleCoordinate(0)), 9.5);
    EXPECT_EQ(static_cast<double>(Scale.SampleCoordinate(1)), -0.5);
    EXPECT_EQ(static_cast<double>(Scale.SampleCoordinate(2)), 19.5);
    EXPECT_TRUE(Scale.IsInEdgeBand(1));
    EXPECT_FALSE(Scale.IsInEdgeBand(0));
}

// 4096 pixels over 10 tiles: tiles of 410, 409, 410, 409, 410 pixels again
// and again, the first pixel's centre 300/8192 units in, sampled at
// (300 - 4096) / 8192.
TEST(TileScale, ReducesWidthOverColumns)
{
    const TTileScale Scale(4096, 10);
    EXPECT_EQ(Scale.Pixels(), 2048);
    EXPECT_EQ(Scale.Tiles(), 5);
    EXPECT_EQ(Scale.PixelsPerTile(), 409.6);
    EXPECT_EQ(Scale.MostTilePixels(), 410);
    for (const int Tile : {0, 2, 4, 5, 9})
        EXPECT_EQ(Scale.PixelsOf(Tile), 410) << Tile;
    for (const int Tile : {1, 3, 6, 8})
        EXPECT_EQ(Scale.PixelsOf(Tile), 409) << Tile;
    EXPECT_EQ(static_cast<double>(Scale.SampleCoordinate(0)), -0.46337890625);
    EXPECT_TRUE(TTileScale(4096, 16) == TTileScale(256));
}

// A whole size is the tile size's sampling.
TEST(TileScale, OfAWholeSizeIsTheTileSizes)
{
    for (const int Size : {1, 2, 7, 30, 45, 256}) {
        const TTileScale Scale(std::int64_t{Size} * 3, 3);
        ASSERT_TRUE(Scale.IsTileSize(Size));
        for (int I = 0; I < 3 * Size; ++I) {
            EXPECT_TRUE(Scale.SampleCoordinate(I) == SampleCoordinate(I % Size, Size)) << I << " at " << Size;
            EXPECT_EQ(Scale.IsInEdgeBand(I), IsInEdgeBand(I % Size, Size)) << I << " at " << Size;
            EXPECT_EQ(Scale.TileOf(I), I / Size) << I << " at " << Size;
        }
    }
}

// The largest sides keep within 64 bits, where the definition's own
// integers would not: the last pixel of 2^31 - 1 over a prime count of
// tiles lies in the last tile, C (2W - 1) - 2W (C - 1) = 2W - C of 2W in.
TEST(TileScale, HoldsTheLargestSides)
{
    constexpr std::int64_t Width = 2147483647, Columns = 2147483629;
    const TTileScale Scale(Width, Columns);
    EXPECT_EQ(Scale.FirstPixel(Columns), Width);
    EXPECT_EQ(Scale.TileOf(Width - 1), Columns - 1);
    EXPECT_TRUE(Scale.SampleCoordinate(Width - 1) == TExtended(30 * (2 * Width - Columns) - Width) / TExtended(2 * Width));
}

} // namespace
