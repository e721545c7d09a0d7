#include "render/renderpavement.h"

#include "imagefile/outputfile.h"
#include "platform/runtime/random.h"
#include "render/bandrenderer.h"
#include "render/progress.h"
#include "tiles/tileengine.h"

#include <cstdio>
#include <stdexcept>

void RenderPavement(const TRenderOptions &Options)
{
    TOutputFile Output(Options.Output);
    // As compressors do: the bytes would only garble the screen.
    if (Output.IsTerminal())
        throw std::runtime_error(Output.Named() + " is a terminal, which cannot show an image; redirect it or name a file");
    const std::uint32_t Seed = Options.Seed ? *Options.Seed : ClockSeed();
    if (!Options.Seed)
        std::fprintf(stderr, "seed: %u\n", static_cast<unsigned>(Seed));

    SetRandSeed(Seed);
    const TTileGrid Grid = TTileGrid::Draw(Options.Columns, Options.Rows);
    TTileEngine Engine(Options.TileSize);
    const auto Encoder = StartImage(Options.Format, Output, Options.Columns * Options.TileSize, Options.Rows * Options.TileSize,
        EncoderSettings(Options));
    TProgress Progress(TBandPlan(Options.Columns, Options.Rows, Options.TileSize).BandCount());
    RenderBands(Grid, Engine, Options.Threads, [&](std::span<const std::uint8_t> Band) {
        Encoder->WriteRows(Band);
        Progress.Advance();
    });
    Encoder->Finish();
    Output.Commit();
}
