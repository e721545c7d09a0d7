#include "platform/runtime/processors.h"

#include <thread>

// WebAssembly has no affinity: the browser's or Node.js's count of the
// machine's processors where the build has threads, and one where it has
// none, so that its pool never tries to start one.
int UsableProcessors()
{
#if defined(__EMSCRIPTEN_PTHREADS__)
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
#else
    return 1;
#endif
}
