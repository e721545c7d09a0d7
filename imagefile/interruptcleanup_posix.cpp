#include "imagefile/interruptcleanup.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <limits.h>
#include <pthread.h>
#include <unistd.h>

namespace {

// The signals whose default action ends the program, with or without a core
// dump; the others (SIGCHLD, SIGCONT, SIGURG, SIGWINCH, the stop signals)
// leave no file behind, and SIGKILL cannot be caught. The crash signals are
// among them: unlinking is safe in a handler, and the program still ends with
// the default action, core dump included.
constexpr std::array TerminatingSignals{SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGUSR1, SIGSEGV,
    SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef __linux__
    // Elsewhere SIGPWR, where there is one, is ignored by default.
    SIGSTKFLT, SIGPOLL, SIGPWR,
#endif
};

// Those signals and the real-time ones, SIGRTMIN to SIGRTMAX, which are not
// constants.
sigset_t GuardedSignals()
{
    sigset_t Signals;
    sigemptyset(&Signals);
    for (const int Signal : TerminatingSignals)
        sigaddset(&Signals, Signal);
#ifdef SIGRTMIN
    for (int Signal = SIGRTMIN; Signal <= SIGRTMAX; ++Signal)
        sigaddset(&Signals, Signal);
#endif
    return Signals;
}

// A handler may only read plain memory, lock-free atomics and make
// async-signal-safe calls, so the path is kept in a fixed buffer. The flag is
// atomic, not just volatile: in a program with other threads (the window's)
// the handler may run on any of them.
struct TGuard {
    std::atomic<bool> Claimed = false; // by the thread that makes its file
    std::atomic<bool> Guarding = false;
    std::array<char, PATH_MAX> Path{};
};
std::array<TGuard, MaxGuardedFiles> Guards;
std::atomic<void (*)()> InterruptAction = nullptr;
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<void (*)()>::is_always_lock_free,
    "a handler may read only lock-free atomics");

// The other guarded signals wait while it runs, so that the action runs once.
// The signal raised again stays pending until the handler returns, and then
// takes its default action: for a fault, the default is what a crash would
// have done.
extern "C" void RemoveAndEnd(int Signal)
{
    for (const TGuard &Guard : Guards)
        if (Guard.Guarding.load(std::memory_order_acquire))
            unlink(Guard.Path.data());
    if (const auto Action = InterruptAction.load())
        Action();
    std::signal(Signal, SIG_DFL);
    std::raise(Signal);
}

const sigset_t &InstallHandlersOnce()
{
    static const sigset_t Guarded = [] {
        const sigset_t Signals = GuardedSignals();
        for (int Signal = 1; Signal < NSIG; ++Signal) {
            if (sigismember(&Signals, Signal) != 1)
                continue;
            struct sigaction Previous {};
            sigaction(Signal, nullptr, &Previous);
            // A signal the caller chose to ignore (nohup, a background job, a
            // program that takes write errors as errors) stays ignored, and
            // one it handles stays its own.
            if ((Previous.sa_flags & SA_SIGINFO) || Previous.sa_handler != SIG_DFL)
                continue;
            struct sigaction Action {};
            Action.sa_handler = RemoveAndEnd;
            Action.sa_mask = Signals;
            sigaction(Signal, &Action, nullptr);
        }
        return Signals;
    }();
    return Guarded;
}

} // namespace

TGuardedFile CreateGuardedFile(std::string &Template)
{
    const sigset_t &Guarded = InstallHandlersOnce();
    int Guard = 0;
    for (; Guard < MaxGuardedFiles; ++Guard)
        if (bool Free = false; Guards[static_cast<std::size_t>(Guard)].Claimed.compare_exchange_strong(Free, true))
            break;
    if (Guard == MaxGuardedFiles) {
        errno = EMFILE;
        return {-1, -1};
    }
    TGuard &Slot = Guards[static_cast<std::size_t>(Guard)];

    // Held back until the file is guarded, a signal cannot come between its
    // creation and the guard.
    sigset_t Previous;
    pthread_sigmask(SIG_BLOCK, &Guarded, &Previous);
    const int Descriptor = mkstemp(Template.data());
    const int Error = errno;
    if (Descriptor >= 0 && Template.size() < Slot.Path.size()) {
        std::memcpy(Slot.Path.data(), Template.c_str(), Template.size() + 1);
        Slot.Guarding.store(true, std::memory_order_release);
    }
    pthread_sigmask(SIG_SETMASK, &Previous, nullptr);
    if (Descriptor < 0) {
        Slot.Claimed = false;
        Guard = -1;
    }
    errno = Error;
    return {Descriptor, Guard};
}

void ReleaseGuardedFile(int Guard)
{
    TGuard &Slot = Guards[static_cast<std::size_t>(Guard)];
    Slot.Guarding.store(false, std::memory_order_release);
    Slot.Claimed = false;
}

void SetInterruptAction(void (*Action)())
{
    InstallHandlersOnce();
    InterruptAction = Action;
}
