#include "render/occlusionmapwriter.h"

#include "platform/runtime/random.h"
#include "tiles/tilegrid.h"
#include "tests/render/definedgreymaps.h"
#include "tests/support/heightband.h"
#include "tests/support/rowskept.h"
#include "tiles/tileengine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

constexpr std::uint32_t Seed = 3;
constexpr int Columns = 3, Rows = 2, TileSize = 40; // a reach of 4 pixels
constexpr int Width = Columns * TileSize, Height = Rows * TileSize;

TTileGrid DrawnGrid()
{
    TRandomGenerator Generator(Seed);
    return TTileGrid::Draw(Generator, Columns, Rows);
}

struct TPavementRows {
    TPavementRows() : Grid(DrawnGrid()), Engine(TileSize), Heights(Grid, Engine) {}
    TTileGrid Grid;
    TTileEngine Engine;
    TRowHeights Heights;
};

// Bands of any height, fewer rows than the box's reach among them, and any
// thread count, more than the tiles across among them, give the map of its
// formula: the rows made again are those handed.
TEST(OcclusionMapWriter, GivesItsFormulasMapForAnyBandsAndThreads)
{
    const TPavementRows Pavement;
    const std::vector<double> Heights = DefinedHeights(Seed, Columns, Rows, TileSize);
    const std::vector<std::uint8_t> Expected = DefinedOcclusion(Heights, Width, TileSize, 7);
    for (const int BandRows : {1, 3, 17, Height}) {
        for (const int Threads : {1, 2, 4}) {
            TRowsKept Kept;
            TThreadPool Pool(Threads);
            TOcclusionMapWriter Writer(Kept, Pavement.Heights, 7, Pool);
            for (int First = 0; First < Height; First += BandRows) {
                const int Count = std::min(BandRows, Height - First);
                Writer.WriteRows(HeightBand(
                    std::span(Heights).subspan(static_cast<std::size_t>(First) * Width, static_cast<std::size_t>(Count) * Width), First, Width));
            }
            Writer.Finish();
            // One sample a pixel.
            EXPECT_EQ(Kept.Bytes, Expected) << BandRows << " rows a band on " << Threads << " threads";
        }
    }
}

TEST(OcclusionMapWriter, RefusesRowsOutOfOrder)
{
    const TPavementRows Pavement;
    TRowsKept Kept;
    TThreadPool Pool(1);
    TOcclusionMapWriter Writer(Kept, Pavement.Heights, 2, Pool);
    const std::vector<double> Row(Width, 1.0);
    EXPECT_THROW(Writer.WriteRows(HeightBand(Row, 1, Width)), std::logic_error);
}

} // namespace
