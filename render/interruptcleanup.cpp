#include "interruptcleanup.h"

#include <array>
#include <csignal>
#include <cstring>
#include <limits.h>
#include <mutex>
#include <unistd.h>

namespace {

constexpr std::array GuardedSignals{SIGINT, SIGTERM, SIGHUP};

// A handler may only read plain memory and make async-signal-safe calls, so
// the path is kept in a fixed buffer.
std::array<char, PATH_MAX> GuardedPath{};
volatile std::sig_atomic_t Guarding = 0;

extern "C" void RemoveAndEnd(int Signal)
{
    if (Guarding)
        unlink(GuardedPath.data());
    std::signal(Signal, SIG_DFL);
    std::raise(Signal);
}

void InstallHandlers()
{
    for (const int Signal : GuardedSignals) {
        struct sigaction Previous {};
        sigaction(Signal, nullptr, &Previous);
        // A signal the caller chose to ignore (nohup, a background job) stays ignored.
        if (Previous.sa_handler == SIG_IGN)
            continue;
        struct sigaction Action {};
        Action.sa_handler = RemoveAndEnd;
        sigemptyset(&Action.sa_mask);
        sigaction(Signal, &Action, nullptr);
    }
}

} // namespace

void RemoveOnInterrupt(const std::string &Path)
{
    static std::once_flag Installed;
    std::call_once(Installed, InstallHandlers);
    Guarding = 0;
    if (Path.size() >= GuardedPath.size())
        return;
    std::memcpy(GuardedPath.data(), Path.c_str(), Path.size() + 1);
    Guarding = 1;
}

void KeepOnInterrupt()
{
    Guarding = 0;
}
