#include "tiles/pavementcolors.h"

#include "tiles/groove.h"
#include "tiles/tileengine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// The colours of every tile that can be drawn, at a size and in a colour,
// as the engine writes them (checked bit for bit against the plain painter
// by the tile tests).
std::set<TGraphicsColor> ColorsOfEveryTile(int TileSize, TGraphicsColor TileColor)
{
    TTileEngine Engine(TileSize, TileColor);
    std::vector<std::uint8_t> Rows(static_cast<std::size_t>(TileSize) * TileSize * 3);
    std::set<TGraphicsColor> Colors;
    ForEveryGroove([&](TGroove Groove) {
        Engine.WriteTiles({&Groove, 1}, Rows.data(), TileSize * 3);
        for (std::size_t Pixel = 0; Pixel < Rows.size(); Pixel += 3)
            Colors.insert(RGBToColor(Rows[Pixel], Rows[Pixel + 1], Rows[Pixel + 2]));
    });
    return Colors;
}

// The colours that tiles show are the pavement's colours, which hold each
// colour once; the tiles of two sizes show nearly all of them (a few
// shades lie between steps too close together for their pixels to fall in).
TEST(PavementColors, HoldEveryColourOfEveryTileOnce)
{
    for (const TGraphicsColor TileColor : {RGBToColor(0xb5, 0x65, 0x1d), RGBToColor(0xc8, 0x7d, 0x32), PrimaryColor,
             RGBToColor(0, 0, 0), RGBToColor(0xff, 0xff, 0xff), RGBToColor(0x10, 0xf0, 0x80)}) {
        SCOPED_TRACE(testing::Message() << std::hex << TileColor);
        const std::vector<TGraphicsColor> Palette = PavementColors(TileColor);
        const std::set<TGraphicsColor> Unique(Palette.begin(), Palette.end());
        EXPECT_EQ(Unique.size(), Palette.size());
        std::set<TGraphicsColor> Shown;
        for (const int TileSize : {13, 30}) {
            const std::set<TGraphicsColor> Colors = ColorsOfEveryTile(TileSize, TileColor);
            EXPECT_TRUE(std::includes(Unique.begin(), Unique.end(), Colors.begin(), Colors.end())) << TileSize << " pixels";
            Shown.insert(Colors.begin(), Colors.end());
        }
        EXPECT_GE(Shown.size() * 10, Palette.size() * 9);
    }
}

// ImageMagick counted 123 colours in the pavement of seed 7, 16 x 16 tiles
// of 256 pixels in b5651d, when it wrote the PPM as a palette PNG.
TEST(PavementColors, AreAsManyAsImageMagickCountsInALargePavement)
{
    EXPECT_EQ(PavementColors(RGBToColor(0xb5, 0x65, 0x1d)).size(), 123u);
}

} // namespace
