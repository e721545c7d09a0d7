#include "render/materialrequest.h"
#include "render/renderpavement.h"
#include "tests/render/everymap.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// The threads of this process, one folder each in /proc/self/task.
int ThreadsNow()
{
    const std::filesystem::directory_iterator Tasks("/proc/self/task");
    return static_cast<int>(std::distance(begin(Tasks), end(Tasks)));
}

// Every map and the material, 1024 x 1024 pixels: 16 bands, each shared by
// parts; the albedo, the normals and the ORM texture of several deflate
// pieces each; the height and the displacement as floats where OpenEXR is
// built in. Counted after every band, when every writer and encoder is at
// work: a render asked for N threads starts no more than N, wherever its
// work runs.
TEST(RenderPavement, StartsNoMoreThreadsThanAskedForAcrossAllItsParts)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer starts a thread of its own as the first render's threads start";
#endif
    const int Before = ThreadsNow();
    for (const int Threads : {1, 2, 8}) {
        TTempDir Dir;
        TRenderRequest Request;
        Request.Seed = 7;
        Request.Pavement.Columns = Request.Pavement.Rows = 16;
        Request.Pavement.TileSize = 64;
        Request.Threads = Threads;
        Request.Outputs = EveryMapOutputs(Dir);
        Request.Material = MaterialRequest(Dir / "m.glb", 0.3, TImageColor::Rgb, TCompression::Default);
        int Most = 0;
        std::int64_t Bands = 0;
        RenderPavement(Request, [&](std::int64_t Done, std::int64_t Total) {
            Most = std::max(Most, ThreadsNow());
            Bands = Total;
            (void)Done;
        });
        EXPECT_GT(Bands, 8);
        EXPECT_LE(Most - Before, Threads) << Threads << " threads asked for";
        EXPECT_EQ(ThreadsNow(), Before) << "threads left after a render of " << Threads;
    }
}

} // namespace
