#include "imagefile/interruptcleanup.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <limits.h>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace {

// The signals whose default action ends the program, other than those that a
// fault raises (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS).
constexpr std::array GuardedSignals{
    SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGXFSZ, SIGXCPU, SIGALRM, SIGVTALRM, SIGPROF, SIGUSR1, SIGUSR2};

// A handler may only read plain memory, lock-free atomics and make
// async-signal-safe calls, so the path is kept in a fixed buffer. The flag is
// atomic, not just volatile: in a program with other threads (the window's)
// the handler may run on any of them.
std::array<char, PATH_MAX> GuardedPath{};
std::atomic<bool> Guarding = false;
std::atomic<void (*)()> InterruptAction = nullptr;
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<void (*)()>::is_always_lock_free,
    "a handler may read only lock-free atomics");

extern "C" void RemoveAndEnd(int Signal)
{
    if (Guarding.load(std::memory_order_acquire))
        unlink(GuardedPath.data());
    if (const auto Action = InterruptAction.load())
        Action();
    std::signal(Signal, SIG_DFL);
    std::raise(Signal);
}

void InstallHandlers()
{
    for (const int Signal : GuardedSignals) {
        struct sigaction Previous {};
        sigaction(Signal, nullptr, &Previous);
        // A signal the caller chose to ignore (nohup, a background job, a
        // program that takes write errors as errors) stays ignored, and one
        // it handles stays its own.
        if ((Previous.sa_flags & SA_SIGINFO) || Previous.sa_handler != SIG_DFL)
            continue;
        struct sigaction Action {};
        Action.sa_handler = RemoveAndEnd;
        sigemptyset(&Action.sa_mask);
        sigaction(Signal, &Action, nullptr);
    }
}

void InstallHandlersOnce()
{
    static std::once_flag Installed;
    std::call_once(Installed, InstallHandlers);
}

} // namespace

int CreateGuardedFile(std::string &Template)
{
    InstallHandlersOnce();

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
        Guarding.store(true, std::memory_order_release);
    }
    pthread_sigmask(SIG_SETMASK, &Previous, nullptr);
    errno = Error;
    return Descriptor;
}

void ReleaseGuardedFile()
{
    Guarding.store(false, std::memory_order_release);
}

void SetInterruptAction(void (*Action)())
{
    InstallHandlersOnce();
    InterruptAction = Action;
}
