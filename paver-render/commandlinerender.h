#pragma once

#include "render/pavementmaps.h"
#include "render/rendercancel.h"
#include "render/renderrequest.h"

// Renders Request as paver-render does: the pavement of its seed or, without
// one, of a seed from the clock, printed on standard error as "seed: N"
// (its PavementNumber-th, the draws of those before skipped); its progress
// told to Progress or, without one, a long render's shown as a bar on a
// terminal. Cancel ends it with TRenderCancelled, leaving no file.
void RenderFromCommandLine(const TRenderRequest &Request, const TBandsDone &Progress = {}, const TRenderCancel &Cancel = {});
