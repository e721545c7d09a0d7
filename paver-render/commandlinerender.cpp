#include "paver-render/commandlinerender.h"

#include "paver-render/progress.h"
#include "platform/runtime/random.h"
#include "render/renderpavement.h"

#include <cstdio>
#include <optional>

void RenderFromCommandLine(const TRenderRequest &Request, const TBandsDone &Progress, const TRenderCancel &Cancel)
{
    std::optional<TProgress> Bar;
    bool Told = false;
    // The seed from the clock is the render's, which the tiles' variation
    // takes too.
    TRenderRequest Seeded = Request;
    Seeded.Seed = Request.Seed.value_or(ClockSeed());
    RenderPavement(Seeded, [&](std::int64_t Done, std::int64_t Total) {
        // Told once every destination is open, as the work starts.
        if (!Request.Seed && !Told) {
            std::fprintf(stderr, "seed: %u\n", static_cast<unsigned>(*Seeded.Seed));
            Told = true;
        }
        if (Progress)
            Progress(Done, Total);
        // A bar for each part of the work: the skip, then the bands.
        else if (Done == 0)
            Bar.emplace(Total);
        else
            Bar->Advance();
    }, Cancel);
}
