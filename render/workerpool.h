#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Work is shared between threads only in parts of this many pixels or
// more, which take long enough to pay for handing them to a thread.
inline constexpr std::int64_t PayingPartPixels = std::int64_t{1} << 15;

// Threads kept for the length of a render, so that work cut into parts
// many times over (a band's normals, band after band) starts no thread for
// each. The thread that calls Run does the first part itself.
class TWorkerPool {
public:
    // Starts Threads - 1 threads; the error of one that cannot be started
    // names Kind and the Threads asked for.
    TWorkerPool(int Threads, const char *Kind);
    TWorkerPool(const TWorkerPool &) = delete;
    TWorkerPool &operator=(const TWorkerPool &) = delete;
    ~TWorkerPool();

    int Threads() const { return static_cast<int>(FWorkers.size()) + 1; }

    // Runs Part(0) to Part(Parts - 1), Parts at most Threads(), each on a
    // thread of its own, and returns once all have ended; an exception
    // from one is rethrown then.
    void Run(int Parts, const std::function<void(int Part)> &Part);

private:
    void Work(int Worker);
    void Stop();

    std::mutex FLock;
    std::condition_variable FWorkCame, FWorkDone;
    std::uint64_t FRound = 0; // which Run the workers are to take a part of
    int FParts = 0;
    int FPending = 0; // parts of the round still running on the workers
    const std::function<void(int)> *FPart = nullptr;
    std::exception_ptr FFailure;
    bool FStopping = false;
    std::vector<std::jthread> FWorkers;
};
