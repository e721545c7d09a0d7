#pragma once

#include "render/arguments.h"
#include "render/rendercancel.h"
#include "render/tilegrid.h"

#include <cstdint>
#include <functional>

// Told after each band of a render how many of its Total bands are done (and
// once with 0 before the first); an exception thrown from it ends the render,
// with no file left behind, and leaves the render by the same way.
using TBandsDone = std::function<void(std::int64_t Done, std::int64_t Total)>;

// Renders the pavement that Options describe into Options.Output. Without a
// seed in Options it takes one from the clock and prints it on standard
// error as "seed: N". Long renders show a progress bar on a terminal.
// Failures throw, and leave no partial file.
void RenderPavement(const TRenderOptions &Options);

// Renders the tiles of the grid that DrawGrid gives, which it is asked for
// once every destination is open, into Options' files. Options' tiles
// (Columns x Rows) must be the grid's. Cancel ends it within a fraction of
// a second with TRenderCancelled, leaving no file, as BandsDone may.
void RenderPavement(const TRenderOptions &Options, const std::function<TTileGrid()> &DrawGrid, const TBandsDone &BandsDone,
    const TRenderCancel &Cancel = {});
