#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Work is shared between threads only in parts of this many pixels or
// more, which take long enough to pay for handing them to a thread.
inline constexpr std::int64_t PayingPartPixels = std::int64_t{1} << 15;

// The threads of one render, as libvips and pigz keep one pool for a whole
// run: the bands, the maps' writers, the PNG pieces and the rest queue their
// work here as tasks, so that a render asked for N threads runs on N
// threads in all, and its caller only waits. A thread of the pool that
// waits for tasks runs queued ones meanwhile, so work that waits for other
// work never holds a thread that the other work needs; a thread of no pool
// that waits only waits. A pool for one thread starts none: the thread that
// queues a task runs it there and then, so that a render on one thread (and
// every render of a build without threads, as WebAssembly's) runs on its
// caller's thread alone.
class TThreadPool {
public:
    // Tasks queued together, waited for together.
    class TGroup {
    public:
        explicit TGroup(TThreadPool &Pool) : FPool(Pool) {}
        TGroup(const TGroup &) = delete;
        TGroup &operator=(const TGroup &) = delete;
        // Waits for the tasks still running, whatever they throw: they may
        // use what their creator is about to destroy.
        ~TGroup();

        void Run(std::function<void()> Task);
        bool Done() const { return FPending.load(std::memory_order_acquire) == 0; }
        // Returns once every task run has ended, and rethrows the first
        // exception that one threw.
        void Wait();

    private:
        TThreadPool &FPool;
        std::atomic<int> FPending = 0;
        std::mutex FLock;
        std::exception_ptr FFailure;
    };

    // Starts UsableThreads(Threads) threads, or none for one; those that
    // cannot all be started throw TThreadStartFailure naming the worker
    // threads asked for.
    explicit TThreadPool(int Threads);
    TThreadPool(const TThreadPool &) = delete;
    TThreadPool &operator=(const TThreadPool &) = delete;
    ~TThreadPool();

    // The threads its tasks run on: its own, or the caller's where it has none.
    int Threads() const { return std::max(1, static_cast<int>(FThreads.size())); }

    // Runs Part(0) to Part(Parts - 1) as tasks and returns once all have
    // ended; the first exception one threw is rethrown then.
    void Run(int Parts, const std::function<void(int Part)> &Part);

    // Returns once Ready() holds, which is asked under the pool's lock
    // whenever a task ends (so it must take no lock of its own that a task
    // holds while it ends); a thread of the pool runs queued tasks meanwhile.
    void WaitUntil(const std::function<bool()> &Ready);

    // Which of the pool's threads the calling one is, from 0 to Threads() -
    // 1 (0 for the caller while it runs a task of a pool of none); -1 for a
    // thread of no pool or of another. A task never waits on
    // another thread's part of the same work, so state kept a thread serves
    // one task at a time.
    int ThisThread() const;

    // Queues Task, which must not throw and which its owner waits for by
    // WaitUntil on what it sets as it ends (TGroup does so).
    void Submit(std::function<void()> Task);

private:
    void Work(int Thread);
    // Runs Task, then tells the waiting threads that something has ended.
    void RunTask(std::function<void()> &Task);
    void Stop();

    std::mutex FLock;
    std::condition_variable FChanged; // a task queued or ended, or the pool stopping
    std::deque<std::function<void()>> FQueue;
    bool FStopping = false;
    std::vector<std::thread> FThreads;
};
