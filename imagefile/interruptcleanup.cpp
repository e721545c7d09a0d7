#include "imagefile/interruptcleanup.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <limits.h>
#include <mutex>
#include <pthread.h>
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

int CreateGuardedFile(std::string &Template)
{
    static std::once_flag Installed;
    std::call_once(Installed, InstallHandlers);

    // Held back until the file is guarded, a signal cannot come between its
    // creation and the guard.
    sigset_t Blocked, Previous;
    sigemptyset(&Blocked);
    for (const int Signal : GuardedSignals)
        sigaddset(&Blocked, Signal);
    pthread_sigmask(SIG_BLOCK, &Blocked, &Previous);
    const int Descriptor = mkstemp(Template.data());
    const int Error = errno;
    if (Descriptor >= 0 && Template.size() < GuardedPath.size()) {
        std::memcpy(GuardedPath.data(), Template.c_str(), Template.size() + 1);
        Guarding = 1;
    }
    pthread_sigmask(SIG_SETMASK, &Previous, nullptr);
    errno = Error;
    return Descriptor;
}

void ReleaseGuardedFile()
{
    Guarding = 0;
}
