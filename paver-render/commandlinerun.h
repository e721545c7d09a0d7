#pragma once

#include "render/pavementmaps.h"
#include "render/rendercancel.h"

#include <string>
#include <vector>

// What a render from the command line tells and is asked, beyond its files:
// its progress, paver-render's bar on a terminal where none is given, and
// its cancellation. The page's WebAssembly build gives its own.
struct TCommandLineHooks {
    TBandsDone Progress;
    TRenderCancel Cancel;
};

// paver-render's work on its Arguments (without the program's name): the
// help, the version or the render, every failure worded on standard error
// as "paver-render: ..."; returns the exit status (paver-render/exitstatus.h).
int RunCommandLine(const std::vector<std::string> &Arguments, const TCommandLineHooks &Hooks = {});
