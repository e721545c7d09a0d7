/*
 * Tests RenderBands, which renders a tile grid on a thread pool and passes the image to a sink one
 * band at a time. The joined bands are compared with the reference pavement, the defined heights
 * and the varied tiles. Other tests check that a failing sink or a cancellation stops the render.
 * TBandPlan is tested on its own: how many rows a band holds, how bands map to tile rows, and how
 * much memory two bands need.
 */
#include "render/bandrenderer.h"

#include "platform/runtime/random.h"
#include "platform/runtime/threadpool.h"
#include "tests/support/images.h"
#include "tiles/pavementgenerator.h"
#include "tests/render/definedheights.h"
#include "tests/render/definedvariation.h"
#include "tiles/tileengine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <stop_token>

namespace {

// Renders pixels only, since the options are empty, and checks each band against a TBandPlan built
// from the same sizes. The counter Bands indexes the plan, so the checks hold only if bands reach
// the sink one at a time and in order. Each band's first row is its tile row times TileSize plus
// its first row within that tile.
TImage RenderToImage(std::uint32_t Seed, int Columns, int Rows, int Threads, int TileSize = NativeTileSize)
{
    TRandomGenerator Generator(Seed);
    const TTileGrid Grid = TTileGrid::Draw(Generator, Columns, Rows);
    TTileEngine Engine(TileSize);
    const TBandPlan Plan(Columns, Rows, TTileScale(TileSize));
    // The pixels start empty and grow by appending, so once every band has arrived they hold the
    // rows from top to bottom.
    TImage Image{Columns * TileSize, Rows * TileSize, {}};
    std::int64_t Bands = 0;
    TThreadPool Pool(Threads);
    RenderBands(Grid, Engine, Pool, {}, [&](const TBand &Band) {
        EXPECT_EQ(Band.Rows, Plan.EndRow(Bands) - Plan.FirstRow(Bands));
        EXPECT_EQ(Band.Pixels.size(), Plan.RowBytes() * static_cast<std::size_t>(Band.Rows));
        EXPECT_EQ(Band.FirstRow, std::int64_t{Plan.TileRow(Bands)} * TileSize + Plan.FirstRow(Bands));
        // No heights were asked for, so every band must leave them empty.
        EXPECT_TRUE(Band.Heights.empty());
        Image.Pixels.insert(Image.Pixels.end(), Band.Pixels.begin(), Band.Pixels.end());
        ++Bands;
    });
    EXPECT_EQ(Bands, Plan.BandCount());
    return Image;
}

// TPavementGenerator draws from the seed set by SetRandSeed, and its bitmap must equal a render
// from the same seed through the band renderer.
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
    // The reference is computed once and then compared with the render at each thread count.
    const TImage Expected = ReferencePavement(Seed, 13, 4);
    for (const int Threads : {1, 2, 3, 5, 64})
        EXPECT_EQ(RenderToImage(Seed, 13, 4, Threads), Expected) << Threads << " threads";
}

TEST(RenderBands, LaysASingleColumnOrRowAsTheScheme)
{
    // A single column and a single row are the edge cases of the grid.
    EXPECT_EQ(RenderToImage(5, 1, 6, 2), ReferencePavement(5, 1, 6));
    EXPECT_EQ(RenderToImage(6, 7, 1, 2), ReferencePavement(6, 7, 1));
}

// Other sizes, in bands of whole tile rows or of a few pixel rows, shared
// by columns or by rows.
TEST(RenderBands, LaysThePavementAtOtherTileSizes)
{
    struct Case {
        int Columns, Rows, TileSize, Threads;
    };
    // Tile size 1 and tile size 300 give bands of very different heights, and 5 threads is more
    // than the 2 columns.
    for (const Case &C : {Case{4, 3, 11, 2}, Case{1, 2, 97, 3}, Case{3, 1, 1, 2}, Case{2, 1, 300, 5}}) {
        EXPECT_EQ(RenderToImage(9, C.Columns, C.Rows, C.Threads, C.TileSize), ReferencePavement(9, C.Columns, C.Rows, C.TileSize))
            << C.Columns << "x" << C.Rows << " of " << C.TileSize << " on " << C.Threads << " threads";
    }
}

TEST(RenderBands, GivesHeightsWithinTheirErrorOfTheDefinedOnes)
{
    constexpr int Columns = 3, Rows = 2, TileSize = 13;
    TRandomGenerator Generator(4);
    const TTileGrid Grid = TTileGrid::Draw(Generator, Columns, Rows);
    TTileEngine Engine(TileSize);
    std::vector<double> Heights;
    TThreadPool Pool(2);
    // {false, true} asks for heights only, so the bands carry no pixels.
    RenderBands(Grid, Engine, Pool, {false, true}, [&](const TBand &Band) {
        EXPECT_TRUE(Band.Pixels.empty());
        Heights.insert(Heights.end(), Band.Heights.begin(), Band.Heights.end());
    });
    // There is one height per pixel, stored row by row across the whole image.
    ASSERT_EQ(Heights.size(), std::size_t{Columns * Rows * TileSize * TileSize});
    for (int Y = 0; Y < Rows * TileSize; ++Y) {
        for (int X = 0; X < Columns * TileSize; ++X) {
            const TGroove Groove = Grid.At(X / TileSize, Y / TileSize);
            const double Defined = DefinedHeight(Groove, TileSize, X % TileSize, Y % TileSize);
            // The rendered height may differ from the defined one by up to HeightError. The index
            // is Y times the image width plus X.
            EXPECT_NEAR(Heights[static_cast<std::size_t>(Y * Columns * TileSize + X)], Defined, TTileEngine::HeightError) << X << "," << Y;
            // ExactHeight must equal the defined height exactly, not just within the error.
            EXPECT_EQ(Engine.ExactHeight(Groove, X % TileSize, Y % TileSize), Defined) << X << "," << Y;
        }
    }
}

// Varied tiles shared among workers by columns of tiles (80 across) and by
// pixel rows (2 across of 300 pixels): each tile's pixels brightened and
// its heights lowered, within their error of the defined ones.
TEST(RenderBands, VariesEachTileHoweverTheBandIsShared)
{
    constexpr std::uint32_t Seed = 31;
    constexpr double Amount = 0.3;
    struct Case {
        int Columns, Rows, TileSize, Threads;
    };
    // 80 columns share one tile row among workers by columns, while 2 columns of 300 pixels on 5
    // threads share it by pixel rows.
    for (const Case &C : {Case{80, 1, 30, 2}, Case{2, 1, 300, 5}, Case{3, 2, 30, 1}}) {
        TRandomGenerator Generator(Seed);
        const TTileGrid Grid = TTileGrid::Draw(Generator, C.Columns, C.Rows);
        TTileEngine Engine(C.TileSize);
        const TTileVariation Variation(Amount, Seed, 1);
        TImage Image{C.Columns * C.TileSize, C.Rows * C.TileSize, {}};
        std::vector<double> Heights;
        TThreadPool Pool(C.Threads);
        // Asks for both pixels and heights. The variation follows an empty cancellation argument.
        RenderBands(Grid, Engine, Pool, {true, true}, [&](const TBand &Band) {
            Image.Pixels.insert(Image.Pixels.end(), Band.Pixels.begin(), Band.Pixels.end());
            Heights.insert(Heights.end(), Band.Heights.begin(), Band.Heights.end());
        }, {}, Variation);
        EXPECT_EQ(Image, DefinedVariedAlbedo(Seed, C.Columns, C.Rows, C.TileSize, PrimaryColor, Amount)) << C.Columns << " columns";
        const std::vector<double> Defined = DefinedVariedHeights(Seed, C.Columns, C.Rows, C.TileSize, Amount);
        ASSERT_EQ(Heights.size(), Defined.size());
        // ASSERT stops at the first wrong pixel, which keeps a failure from flooding the output.
        for (std::size_t Pixel = 0; Pixel < Defined.size(); ++Pixel)
            ASSERT_NEAR(Heights[Pixel], Defined[Pixel], TTileEngine::HeightError) << C.Columns << " columns, pixel " << Pixel;
    }
}

TEST(BandPlan, HoldsAboutAMegabyteOfWholeRowsWithinARowOfTiles)
{
    // 10 x 30 pixels of 3 bytes: a row of tiles fits whole.
    const TBandPlan Small(10, 4, TTileScale(30));
    EXPECT_EQ(Small.BandRows(), 30);
    EXPECT_EQ(Small.BandCount(), 4);
    // 8 x 4096 pixels: 98,304 bytes a row, ten to a megabyte; the last band
    // of each row of tiles holds the 6 rows left.
    const TBandPlan Large(8, 2, TTileScale(4096));
    // A row is 8 × 4096 × 3 = 98,304 bytes, so ten rows make 983,040 bytes. 4096 rows then need
    // 410 bands per tile row, and band 409 holds rows 4090 to 4096.
    EXPECT_EQ(Large.BandRows(), 10);
    EXPECT_EQ(Large.BandCount(), 2 * 410);
    EXPECT_EQ(Large.TileRow(409), 0);
    EXPECT_EQ(Large.FirstRow(409), 4090);
    EXPECT_EQ(Large.EndRow(409), 4096);
    EXPECT_EQ(Large.TileRow(410), 1);
    EXPECT_EQ(Large.FirstRow(410), 0);
    // Memory is two bands of 10 rows each.
    EXPECT_EQ(Large.MemoryBytes(), 2u * 10 * 98304);
    // A row wider than a megabyte: one row a band.
    EXPECT_EQ(TBandPlan(100000, 1, TTileScale(30)).BandRows(), 1);
}

// The sink throws on the third band. The exception must reach the caller of RenderBands, and no
// further band may reach the sink.
TEST(RenderBands, StopsAndRethrowsWhenTheSinkFails)
{
    TRandomGenerator Generator(1);
    const TTileGrid Grid = TTileGrid::Draw(Generator, 4, 50);
    TTileEngine Engine(NativeTileSize);
    int Taken = 0;
    TThreadPool Pool(3);
    EXPECT_THROW(RenderBands(Grid, Engine, Pool, {},
                     [&Taken](const TBand &) {
                         if (++Taken == 3)
                             throw std::runtime_error("disk full");
                     }),
        std::runtime_error);
    EXPECT_EQ(Taken, 3);
}

// Cancelled from the sink, which goes on: the workers stop at their next
// run of tiles, and the render ends by TRenderCancelled, whichever thread
// sees it first.
TEST(RenderBands, EndsByTheCancellationWhenAWorkerSeesIt)
{
    TRandomGenerator Generator(1);
    const TTileGrid Grid = TTileGrid::Draw(Generator, 4, 50);
    TTileEngine Engine(NativeTileSize);
    // The same check runs with one worker and with two.
    for (const int Threads : {1, 2}) {
        std::stop_source Cancel;
        int Taken = 0;
        TThreadPool Pool(Threads);
        EXPECT_THROW(RenderBands(Grid, Engine, Pool, {},
                         [&](const TBand &) {
                             if (++Taken == 3)
                                 Cancel.request_stop();
                         },
                         TRenderCancel(Cancel.get_token())),
            TRenderCancelled);
        // After the stop on the third band, at most one more band may reach the sink before a
        // worker sees the cancellation.
        EXPECT_LE(Taken, 4);
    }
}

} // namespace
