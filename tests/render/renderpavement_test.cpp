#include "render/renderpavement.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stop_token>
#include <thread>
#include <vector>

namespace {

// One tile 200,000 pixels wide: its first row of normals alone is a band of
// 200,000 pixels, and the whole would take hours. Cancelled once its file
// is there and the render well under way, it ends by TRenderCancelled and
// leaves nothing.
TEST(RenderPavement, EndsWhenCancelledWithinABand)
{
    TTempDir Dir;
    TRenderRequest Request;
    Request.Pavement.Columns = Request.Pavement.Rows = 1;
    Request.Pavement.TileSize = 200000;
    Request.Threads = 2;
    Request.Outputs.push_back({TMapKind::Normal, Dir / "n.ppm", TImageFormat::Ppm, TImageColor::Rgb});
    std::stop_source Cancel;
    std::jthread Canceller([&Dir, &Cancel] {
        Dir.EntriesOnceThere(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Cancel.request_stop();
    });
    EXPECT_THROW(RenderPavement(
                     Request, [] { return TTileGrid::Draw(1, 1); }, [](std::int64_t, std::int64_t) {}, TRenderCancel(Cancel.get_token())),
        TRenderCancelled);
    Canceller.join();
    EXPECT_TRUE(Dir.Entries().empty());
}

} // namespace
