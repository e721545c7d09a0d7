// paver-web: paver-render for a web page, in WebAssembly. A request is
// paver-render's own words, its files written to the in-memory file system
// for the page to read back; its progress and its end are told to the
// page's script through paverweb.js, and it can be cancelled.

#include "paver-render/commandlinerun.h"
#include "platform/runtime/stoptoken.h"

#include <emscripten/em_asm.h>
#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

// The render under way, which PaverCancel stops.
TStopSource Running;

int Render(const std::vector<std::string> &Words, TStopToken Token)
{
    const auto Progress = [](std::int64_t Done, std::int64_t Total) {
        MAIN_THREAD_ASYNC_EM_ASM(Module.paverProgress($0, $1), static_cast<double>(Done), static_cast<double>(Total));
    };
    return RunCommandLine(Words, {Progress, TRenderCancel(std::move(Token))});
}

void Ended(int Status)
{
    MAIN_THREAD_ASYNC_EM_ASM(Module.paverEnded($0), Status);
}

} // namespace

extern "C" {

// Starts paver-render's work on the Count words of Words (without the
// program's name); its progress and exit status are told to
// Module.paverProgress(Done, Total) and Module.paverEnded(Status). Where
// the build has threads, it runs on a thread of its own, off the page's
// (a thread of the page that waits for others would deadlock them), and
// this returns at once; without, it runs here, before this returns.
EMSCRIPTEN_KEEPALIVE void PaverStart(int Count, char **Words)
{
    // The in-memory file system's mask starts at 0777, which leaves every
    // file unreadable, the images that a .glb holds among them.
    umask(022);
    std::vector<std::string> Arguments(Words, Words + Count);
    Running = TStopSource();
#if defined(__EMSCRIPTEN_PTHREADS__)
    std::thread([Arguments = std::move(Arguments), Token = Running.get_token()] { Ended(Render(Arguments, Token)); }).detach();
#else
    Ended(Render(Arguments, Running.get_token()));
#endif
}

// Asks the render under way to end: it does within a fraction of a second,
// with status 1 and no file left. Only a build with threads is free to be
// asked while it renders.
EMSCRIPTEN_KEEPALIVE void PaverCancel()
{
    Running.request_stop();
}

} // extern "C"
