#pragma once

#include "render/arguments.h"

// Renders the pavement that Options describe into Options.Output. Without a
// seed in Options it takes one from the clock and prints it on standard
// error as "seed: N". Failures throw, and leave no partial file.
void RenderPavement(const TRenderOptions &Options);
