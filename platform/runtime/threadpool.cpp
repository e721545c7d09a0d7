/*
 * Runs the pool's tasks: each worker loops in Work, taking tasks from FQueue under FLock and
 * sleeping on FChanged, while Submit queues tasks or, with no threads started, runs them on the
 * caller's thread. RunTask wakes every waiter after each task so that WaitUntil rechecks its
 * condition, and a pool thread that waits runs queued tasks meanwhile. TGroup counts its
 * unfinished tasks and keeps the first exception for Wait to rethrow. A thread_local record of
 * pool and index lets ThisThread tell a pool's own threads from others.
 */
#include "platform/runtime/threadpool.h"

#include "platform/runtime/processors.h"
#include "platform/runtime/threadstartfailure.h"

#include <system_error>

namespace {

// The pool whose thread this is, and which of its threads.
struct TPoolThread {
    const TThreadPool *Pool = nullptr;
    int Index = -1;
};
// Defaults to no pool and index -1, which ThisThread returns on any thread that Work or an inline
// Submit has not marked.
thread_local TPoolThread ThisPoolThread;

} // namespace

TThreadPool::TGroup::~TGroup()
{
    FPool.WaitUntil([this] { return Done(); });
}

void TThreadPool::TGroup::Run(std::function<void()> Task)
{
    // Counted before Submit, so Done never reports zero while the task is queued or running
    // inline.
    FPending.fetch_add(1, std::memory_order_relaxed);
    FPool.Submit([this, Task = std::move(Task)] {
        try {
            Task();
        } catch (...) {
            const std::scoped_lock Lock(FLock);
            // Only the first exception is kept; later ones are dropped.
            if (!FFailure)
                FFailure = std::current_exception();
        }
        // The group may be gone as soon as this is seen.
        FPending.fetch_sub(1, std::memory_order_release);
    });
}

void TThreadPool::TGroup::Wait()
{
    FPool.WaitUntil([this] { return Done(); });
    std::exception_ptr Failure;
    {
        const std::scoped_lock Lock(FLock);
        // Swapped out, so a second Wait does not rethrow the same exception.
        std::swap(Failure, FFailure);
    }
    if (Failure)
        std::rethrow_exception(Failure);
}

TThreadPool::TThreadPool(int Threads)
{
    const int Count = UsableThreads(Threads);
    // With one usable thread none are started, and Submit runs each task inline.
    if (Count == 1)
        return;
    FThreads.reserve(static_cast<std::size_t>(Count));
    try {
        for (int Thread = 0; Thread < Count; ++Thread)
            FThreads.emplace_back([this, Thread] { Work(Thread); });
    } catch (const std::system_error &Failure) {
        // Joins the threads already started, since a joinable std::thread destroyed with the
        // vector would terminate the program.
        Stop();
        throw TThreadStartFailure("worker", Count, Failure);
    }
}

TThreadPool::~TThreadPool()
{
    Stop();
}

void TThreadPool::Stop()
{
    {
        const std::scoped_lock Lock(FLock);
        FStopping = true;
    }
    FChanged.notify_all();
    for (std::thread &Thread : FThreads)
        Thread.join();
    FThreads.clear();
}

void TThreadPool::Run(int Parts, const std::function<void(int Part)> &Part)
{
    TGroup Tasks(*this);
    for (int Index = 0; Index < Parts; ++Index)
        Tasks.Run([&Part, Index] { Part(Index); });
    Tasks.Wait();
}

int TThreadPool::ThisThread() const
{
    return ThisPoolThread.Pool == this ? ThisPoolThread.Index : -1;
}

void TThreadPool::Submit(std::function<void()> Task)
{
    if (FThreads.empty()) {
        // The caller is this pool's one thread while the task runs, and
        // whatever it was before once it ends: tasks of tasks nest.
        const TPoolThread Before = ThisPoolThread;
        ThisPoolThread = {this, 0};
        Task();
        ThisPoolThread = Before;
        return;
    }
    {
        const std::scoped_lock Lock(FLock);
        FQueue.push_back(std::move(Task));
    }
    FChanged.notify_all();
}

void TThreadPool::RunTask(std::function<void()> &Task)
{
    Task();
    // Releases the task's captures before the waiters are woken.
    Task = nullptr;
    // Through the lock, so that a thread that has just found its wait
    // unanswered is waiting before it is told.
    { const std::scoped_lock Lock(FLock); }
    FChanged.notify_all();
}

void TThreadPool::WaitUntil(const std::function<bool()> &Ready)
{
    // Only this pool's threads run queued tasks while waiting; any other thread just sleeps.
    const bool Helps = ThisThread() >= 0;
    std::unique_lock Lock(FLock);
    while (!Ready()) {
        if (Helps && !FQueue.empty()) {
            std::function<void()> Task = std::move(FQueue.front());
            FQueue.pop_front();
            Lock.unlock();
            RunTask(Task);
            Lock.lock();
            continue;
        }
        FChanged.wait(Lock);
    }
}

void TThreadPool::Work(int Thread)
{
    ThisPoolThread = {this, Thread};
    for (;;) {
        std::function<void()> Task;
        {
            std::unique_lock Lock(FLock);
            FChanged.wait(Lock, [this] { return FStopping || !FQueue.empty(); });
            // Once stopping, a worker still drains the queue and returns only when it is empty.
            if (FQueue.empty())
                return;
            Task = std::move(FQueue.front());
            FQueue.pop_front();
        }
        RunTask(Task);
    }
}
