/*
 * Runs each part of a round on a thread of its own. Run publishes the part function, the part
 * count and a new round number under FLock, wakes the workers, does part 0 on the calling thread,
 * then waits on FWorkDone until FPending falls to 0. Each worker waits for a round it has not yet
 * seen and in which its number has a part, runs that part, keeps the first failure and counts
 * itself out. Stop sets FStopping and joins every thread by clearing the jthreads.
 */
#include "render/workerpool.h"

#include "imagefile/workerthreads.h"

#include <system_error>

TWorkerPool::TWorkerPool(int Threads, const char *Kind)
{
    FWorkers.reserve(static_cast<std::size_t>(Threads > 1 ? Threads - 1 : 0));
    try {
        for (int Worker = 1; Worker < Threads; ++Worker)
            FWorkers.emplace_back([this, Worker] { Work(Worker); });
    } catch (const std::system_error &Failure) {
        // Without FStopping set, the threads already started would wait for work forever and the
        // joins in clearing them would never return.
        Stop();
        throw TThreadStartFailure(Kind, Threads, Failure);
    }
}

TWorkerPool::~TWorkerPool()
{
    Stop();
}

void TWorkerPool::Stop()
{
    {
        const std::scoped_lock Lock(FLock);
        FStopping = true;
    }
    FWorkCame.notify_all();
    FWorkers.clear();
}

void TWorkerPool::Run(int Parts, const std::function<void(int Part)> &Part)
{
    {
        const std::scoped_lock Lock(FLock);
        FPart = &Part;
        FParts = Parts;
        // Part 0 is done here, so only Parts - 1 are left to the workers; with Parts 1 this is 0
        // and the wait below returns at once.
        FPending = Parts - 1;
        FFailure = nullptr;
        ++FRound;
    }
    if (Parts > 1)
        FWorkCame.notify_all();
    std::exception_ptr Failure;
    try {
        Part(0);
    } catch (...) {
        Failure = std::current_exception();
    }
    std::unique_lock Lock(FLock);
    FWorkDone.wait(Lock, [this] { return FPending == 0; });
    if (!Failure)
        Failure = FFailure;
    if (Failure)
        std::rethrow_exception(Failure);
}

void TWorkerPool::Work(int Worker)
{
    std::uint64_t Done = 0; // the last round seen
    for (;;) {
        const std::function<void(int)> *Part = nullptr;
        {
            std::unique_lock Lock(FLock);
            FWorkCame.wait(Lock, [&] { return FStopping || (FRound != Done && Worker < FParts); });
            if (FStopping)
                return;
            Done = FRound;
            Part = FPart;
        }
        std::exception_ptr Failure;
        try {
            (*Part)(Worker);
        } catch (...) {
            Failure = std::current_exception();
        }
        {
            const std::scoped_lock Lock(FLock);
            if (Failure && !FFailure)
                FFailure = Failure;
            --FPending;
        }
        FWorkDone.notify_one();
    }
}
