#include "render/bandrenderer.h"

#include "platform/runtime/random.h"
#include "tests/support/images.h"
#include "tiles/pavementgenerator.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TImage RenderToImage(std::uint32_t Seed, int Columns, int Rows, int Threads)
{
    SetRandSeed(Seed);
    const TTileGrid Grid = TTileGrid::Draw(Columns, Rows);
    TImage Image{Columns * TileSize, Rows * TileSize, {}};
    RenderBands(Grid, Threads, [&Image, Columns](std::span<const std::uint8_t> Band) {
        EXPECT_EQ(Band.size(), BandBytes(Columns));
        Image.Pixels.insert(Image.Pixels.end(), Band.begin(), Band.end());
    });
    return Image;
}

TEST(RenderBands, EqualsGeneratePavementForTenByTenTiles)
{
    constexpr std::uint32_t Seed = 20240607;
    SetRandSeed(Seed);
    TPavementGenerator Generator;
    Generator.GeneratePavement();
    EXPECT_EQ(RenderToImage(Seed, 10, 10, 3), ImageOf(*Generator.PavBmp));
}

TEST(RenderBands, GivesTheSamePixelsForAnyThreadCount)
{
    // 13 columns do not split evenly among 2, 3 or 5 workers, and 64 is more
    // workers than columns.
    constexpr std::uint32_t Seed = 77;
    const TImage Expected = ReferencePavement(Seed, 13, 4);
    for (const int Threads : {1, 2, 3, 5, 64})
        EXPECT_EQ(RenderToImage(Seed, 13, 4, Threads), Expected) << Threads << " threads";
}

TEST(RenderBands, LaysASingleColumnOrRowAsTheScheme)
{
    EXPECT_EQ(RenderToImage(5, 1, 6, 2), ReferencePavement(5, 1, 6));
    EXPECT_EQ(RenderToImage(6, 7, 1, 2), ReferencePavement(6, 7, 1));
}

TEST(RenderBands, StopsAndRethrowsWhenTheSinkFails)
{
    SetRandSeed(1);
    const TTileGrid Grid = TTileGrid::Draw(4, 50);
    int Taken = 0;
    EXPECT_THROW(RenderBands(Grid, 3,
                     [&Taken](std::span<const std::uint8_t>) {
                         if (++Taken == 3)
                             throw std::runtime_error("disk full");
                     }),
        std::runtime_error);
    EXPECT_EQ(Taken, 3);
}

} // namespace
