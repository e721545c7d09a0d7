#include "render/renderpavement.h"

#include "tests/support/sha256.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <latch>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string Sha256Of(const std::string &Content)
{
    TSha256 Hash;
    Hash.Add({reinterpret_cast<const std::uint8_t *>(Content.data()), Content.size()});
    return Hash.HexDigest();
}

// Two requests, each drawing its own pavement (the 2000th of its seed, the
// 1999 before skipped) at the same time on two threads of one process, as
// no process-wide generator would let them. The hashes are of the files
// that the first paver-render wrote, by "paver-render --seed S --pavement
// 2000 --tiles 20x20 --variation 0.3 -o a.ppm --height h.pgm".
TEST(RenderPavement, DrawsTwoSeedsSideBySide)
{
    struct TSeedFiles {
        std::uint32_t Seed;
        const char *Albedo;
        const char *Heights;
    };
    const std::vector<TSeedFiles> Seeds{
        {11, "9437823477831105fbbb00075ca50d12221224e07d3038b79e04866069444c7b", "2b6ca1f0c38966273f0fdd2754bc82b7a45620d6cd01ea41f0059fb01310829e"},
        {12, "d364621ae565ddaa9f3e4c1fe9695e14d73ad1678902d6b998f27be5dff4c45b", "7c10e46c647abc7eb8c579b77dd4a5bb6f500a29c56939ab6dd2fc0fac954bcc"}};
    TTempDir Dir;
    std::latch Start(static_cast<std::ptrdiff_t>(Seeds.size()));
    std::vector<std::jthread> Renders;
    for (const TSeedFiles &Files : Seeds)
        Renders.emplace_back([&Dir, &Start, Seed = Files.Seed] {
            TRenderRequest Request;
            Request.Seed = Seed;
            Request.PavementNumber = 2000;
            Request.Pavement.Columns = Request.Pavement.Rows = 20;
            Request.Pavement.Variation = 0.3;
            const std::string Name = std::to_string(Seed);
            Request.Outputs.push_back({TMapKind::Albedo, Dir / ("a" + Name + ".ppm"), TImageFormat::Ppm, TImageColor::Rgb});
            Request.Outputs.push_back({TMapKind::Height, Dir / ("h" + Name + ".pgm"), TImageFormat::Pgm, TImageColor::Grey16});
            Start.arrive_and_wait();
            RenderPavement(Request, [](std::int64_t, std::int64_t) {});
        });
    Renders.clear();
    for (const TSeedFiles &Files : Seeds) {
        const std::string Name = std::to_string(Files.Seed);
        EXPECT_EQ(Sha256Of(ReadWholeFile(Dir / ("a" + Name + ".ppm"))), Files.Albedo) << Files.Seed;
        EXPECT_EQ(Sha256Of(ReadWholeFile(Dir / ("h" + Name + ".pgm"))), Files.Heights) << Files.Seed;
    }
}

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
    Request.Seed = 1;
    EXPECT_THROW(RenderPavement(Request, [](std::int64_t, std::int64_t) {}, TRenderCancel(Cancel.get_token())), TRenderCancelled);
    Canceller.join();
    EXPECT_TRUE(Dir.Entries().empty());
}

// Cancelled in the skip of pavements before its own, the render ends by
// TRenderCancelled too and leaves nothing; the skip is told first.
TEST(RenderPavement, EndsWhenCancelledInTheSkip)
{
    TTempDir Dir;
    TRenderRequest Request;
    Request.Seed = 5;
    Request.Pavement.Columns = Request.Pavement.Rows = 500;
    Request.Pavement.TileSize = 1;
    Request.PavementNumber = 4000;
    Request.Outputs.push_back({TMapKind::Albedo, Dir / "a.ppm", TImageFormat::Ppm, TImageColor::Rgb});
    std::stop_source Cancel;
    std::int64_t Steps = 0, Done = 0;
    EXPECT_THROW(RenderPavement(Request,
                     [&](std::int64_t Step, std::int64_t Total) {
                         if (Step == 0)
                             Steps = Total;
                         else if (++Done == 3)
                             Cancel.request_stop();
                     },
                     TRenderCancel(Cancel.get_token())),
        TRenderCancelled);
    // 3999 pavements of 250,000 tiles, in steps of 2^20.
    EXPECT_EQ(Steps, (3999 * 250000 + (1 << 20) - 1) >> 20);
    EXPECT_EQ(Done, 3);
    EXPECT_TRUE(Dir.Entries().empty());
}

} // namespace
