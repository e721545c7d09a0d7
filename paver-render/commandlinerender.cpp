#include "paver-render/commandlinerender.h"

#include "paver-render/progress.h"
#include "platform/runtime/random.h"
#include "render/renderpavement.h"

#include <cstdio>
#include <optional>

void RenderFromCommandLine(const TRenderRequest &Request)
{
    std::optional<TProgress> Progress;
    RenderPavement(
        Request,
        [&Request] {
            const std::uint32_t Seed = Request.Seed ? *Request.Seed : ClockSeed();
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
