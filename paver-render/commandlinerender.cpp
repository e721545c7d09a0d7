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
    RenderPavement(Seeded, [&](std::int64_t Done, std::int64_t Total) {
        // Told once every destination is open, as the work starts.
        if (!Request.Seed && !Progress)
            std::fprintf(stderr, "seed: %u\n", static_cast<unsigned>(*Seeded.Seed));
        // A bar for each part of the work: the skip, then the bands.
        if (Done == 0)
            Progress.emplace(Total);
        else
            Progress->Advance();
    });
}
