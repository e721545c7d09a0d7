#include "imagefile/interruptcleanup.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits.h>
#include <memory>
#include <pthread.h>
#include <random>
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
// async-signal-safe calls, so the name is kept in a fixed buffer. The flag is
// atomic, not just volatile: in a program with other threads (the window's)
// the handler may run on any of them.
struct TGuard {
    std::atomic<bool> Claimed = false; // by the thread that makes its file
    std::atomic<bool> Guarding = false;
    int Folder = -1;
    std::array<char, NAME_MAX + 1> Name{};
};
std::array<TGuard, MaxGuardedFiles> Guards;
std::atomic<void (*)()> InterruptAction = nullptr;
// The threads between HoldInterrupts and ResumeInterrupts, and the signal
// mask that each found.
std::atomic<int> Holding = 0;
thread_local sigset_t MaskBeforeHold;
// The handlers that wait for them.
std::atomic<int> Waiting = 0;
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<void (*)()>::is_always_lock_free &&
        std::atomic<int>::is_always_lock_free,
    "a handler may read only lock-free atomics");

// A holding thread blocks the guarded signals, so the handler runs on another
// one and waits there for it.
void WaitForHolders()
{
    constexpr timespec Pause{0, 1'000'000};
    ++Waiting;
    while (Holding.load() > 0)
        nanosleep(&Pause, nullptr);
}

// The other guarded signals wait while it runs, so that the action runs once.
// The signal raised again stays pending until the handler returns, and then
// takes its default action: for a fault, the default is what a crash would
// have done.
extern "C" void RemoveAndEnd(int Signal)
{
    WaitForHolders();
    for (const TGuard &Guard : Guards)
        if (Guard.Guarding.load(std::memory_order_acquire))
            unlinkat(Guard.Folder, Guard.Name.data(), 0);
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
            Action.sa_flags = SA_ONSTACK;
            sigaction(Signal, &Action, nullptr);
        }
        return Signals;
    }();
    return Guarded;
}

#if defined(__EMSCRIPTEN__)
// WebAssembly traps on an overflow of the stack, with no signal to handle.
class TAlternateStack {
public:
    TAlternateStack() {}
};
#else
// A stack for the handler beside the thread's own, which an overflow has
// used up when SIGSEGV comes. One that the thread has already (a
// sanitizer's) is kept.
class TAlternateStack {
public:
    TAlternateStack()
    {
        stack_t Current{};
        if (sigaltstack(nullptr, &Current) != 0 || !(Current.ss_flags & SS_DISABLE))
            return;
        // Room for the handler's few calls, well above the least the
        // processor's saved state needs.
        const std::size_t Size = std::max<std::size_t>(static_cast<std::size_t>(std::max(sysconf(_SC_SIGSTKSZ), 0L)), 64 * 1024);
        auto Memory = std::make_unique<char[]>(Size);
        const stack_t Stack{Memory.get(), 0, Size};
        if (sigaltstack(&Stack, nullptr) == 0)
            FMemory = std::move(Memory);
    }
    TAlternateStack(const TAlternateStack &) = delete;
    TAlternateStack &operator=(const TAlternateStack &) = delete;
    // A thread that ends frees its stack, which the system must stop using
    // first.
    ~TAlternateStack()
    {
        if (!FMemory)
            return;
        stack_t Off{};
        Off.ss_flags = SS_DISABLE;
        sigaltstack(&Off, nullptr);
    }

private:
    std::unique_ptr<char[]> FMemory;
};
#endif

// The last six characters of Name made unique, as mkstemp's.
void FillUnique(std::string &Name)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 Generator{std::random_device()()};
    std::uniform_int_distribution<std::size_t> Pick(0, std::size(Letters) - 2);
    for (std::size_t At = Name.size() - 6; At < Name.size(); ++At)
        Name[At] = Letters[Pick(Generator)];
}

// mkstemp in Folder: a clash with another file's name is only bad luck.
int CreateUniqueFile(int Folder, std::string &Name)
{
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        FillUnique(Name);
        const int Descriptor = openat(Folder, Name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (Descriptor >= 0 || errno != EEXIST)
            return Descriptor;
    }
    return -1;
}

} // namespace

TGuardedFile CreateGuardedFile(int Folder, std::string &Template)
{
    const sigset_t &Guarded = InstallHandlersOnce();
    thread_local const TAlternateStack HandlerStack;
    if (Template.size() >= std::tuple_size_v<decltype(TGuard::Name)>) {
        errno = ENAMETOOLONG;
        return {-1, -1};
    }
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
    const int Descriptor = CreateUniqueFile(Folder, Template);
    const int Error = errno;
    if (Descriptor >= 0) {
        Slot.Folder = Folder;
        std::memcpy(Slot.Name.data(), Template.c_str(), Template.size() + 1);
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

void HoldInterrupts()
{
    pthread_sigmask(SIG_BLOCK, &InstallHandlersOnce(), &MaskBeforeHold);
    ++Holding;
}

// A signal that came to this thread meanwhile is delivered as the mask is
// restored. One that came to another waits there until Holding drops, and
// this thread then waits for the end it brings, so that the program does
// not go on to end as if it had not come.
void ResumeInterrupts()
{
    --Holding;
    pthread_sigmask(SIG_SETMASK, &MaskBeforeHold, nullptr);
    while (Waiting.load() > 0)
        pause();
}

void SetInterruptAction(void (*Action)())
{
    InstallHandlersOnce();
    InterruptAction = Action;
}
