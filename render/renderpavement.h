#pragma once

#include "render/pavementmaps.h"
#include "render/rendercancel.h"
#include "render/renderrequest.h"
#include "tiles/tilegrid.h"

// Renders the tiles of Grid into Request's files, all put in place
// together; the request's tiles (Columns x Rows) must be the grid's. The
// tiles' variation is drawn from the request's seed (0 where it has none)
// and pavement number.
// Request must have passed CheckRequest. Cancel ends it within a fraction of
// a second with TRenderCancelled, leaving no file, as BandsDone may.
// Failures throw, and leave no partial file.
void RenderPavement(const TRenderRequest &Request, const TTileGrid &Grid, const TBandsDone &BandsDone, const TRenderCancel &Cancel = {});

// Renders Request's own pavement in the same way: the PavementNumber-th of
// its seed, which it must have, drawn from a generator of its own once every
// destination is open. Progress is told (0, Total) at the start of each part
// of the work, the skip of the pavements before it (SkippedTiles), if any,
// then the bands, and (Done, Total) as each step of it ends.
void RenderPavement(const TRenderRequest &Request, const TBandsDone &Progress, const TRenderCancel &Cancel = {});
