#include "paver-render/commandlinerender.h"

#include "paver-render/progress.h"
#include "platform/runtime/random.h"
#include "render/renderpavement.h"

#include <cstdio>
#include <optional>

void RenderFromCommandLine(const TRenderRequest &Request)
{
    std::optional<TProgress> Progress;
    // The seed from the clock is the render's, which the tiles' variation
    // takes too.
    TRenderRequest Seeded = Request;
    Seeded.Seed = Request.Seed.value_or(ClockSeed());
    RenderPavement(
        Seeded,
        [&Request, Seed = *Seeded.Seed] {
            if (!Request.Seed)
                std::fprintf(stderr, "seed: %u\n", static_cast<unsigned>(Seed));
            SetRandSeed(Seed);
            TTileGrid::Skip(Request.Pavement.Columns, Request.Pavement.Rows, Request.PavementNumber - 1);
            return TTileGrid::Draw(Request.Pavement.Columns, Request.Pavement.Rows);
        },
        [&Progress](std::int64_t Done, std::int64_t Total) {
            if (!Progress)
                Progress.emplace(Total);
            if (Done > 0)
                Progress->Advance();
        });
}
