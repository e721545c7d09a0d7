#pragma once

#include "render/rendercancel.h"
#include "render/renderrequest.h"
#include "tiles/tilegrid.h"

#include <cstdint>
#include <functional>

// Told after each band of a render how many of its Total bands are done (and
// once with 0 before the first); an exception thrown from it ends the render,
// with no file left behind, and leaves the render by the same way.
using TBandsDone = std::function<void(std::int64_t Done, std::int64_t Total)>;

// Renders the tiles of the grid that DrawGrid gives, which it is asked for
// once every destination is open, into Request's files, all put in place
// together; the request's tiles (Columns x Rows) must be the grid's. The
// tiles' variation is drawn from the request's seed (0 where it has none)
// and pavement number.
// Request must have passed CheckRequest. Cancel ends it within a fraction of
// a second with TRenderCancelled, leaving no file, as BandsDone may.
// Failures throw, and leave no partial file.
void RenderPavement(const TRenderRequest &Request, const std::function<TTileGrid()> &DrawGrid, const TBandsDone &BandsDone,
    const TRenderCancel &Cancel = {});
