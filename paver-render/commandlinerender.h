#pragma once

#include "render/renderrequest.h"

// Renders Request as paver-render does: the pavement of its seed or, without
// one, of a seed from the clock, printed on standard error as "seed: N"
// (its PavementNumber-th, the draws of those before skipped);
// a long render shows a progress bar on a terminal.
void RenderFromCommandLine(const TRenderRequest &Request);
