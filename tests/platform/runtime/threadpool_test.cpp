#include "platform/runtime/threadpool.h"

#include "platform/runtime/processors.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

// A task that waits for tasks of its own, on a pool of one thread: the
// thread runs them while it waits, or the pool would stop for good.
TEST(ThreadPool, RunsTasksThatWaitForTasksOnASingleThread)
{
    TThreadPool Pool(1);
    std::atomic<int> Done = 0;
    Pool.Run(3, [&](int) {
        Pool.Run(4, [&](int) {
            Pool.Run(2, [&](int) { ++Done; });
        });
    });
    EXPECT_EQ(Done, 3 * 4 * 2);
}

// A pool for one thread starts none: its tasks, and theirs, run on the
// thread that queues them, which is its thread 0 while they run.
TEST(ThreadPool, RunsOnTheCallersThreadAloneWhenAskedForOne)
{
    TThreadPool Pool(1);
    EXPECT_EQ(Pool.Threads(), 1);
    const std::thread::id Caller = std::this_thread::get_id();
    std::atomic<int> Done = 0, Elsewhere = 0, Unnumbered = 0;
    Pool.Run(3, [&](int) {
        Pool.Run(2, [&](int) {
            Elsewhere += std::this_thread::get_id() != Caller;
            Unnumbered += Pool.ThisThread() != 0;
            ++Done;
        });
    });
    EXPECT_EQ(Done, 3 * 2);
    EXPECT_EQ(Elsewhere, 0);
    EXPECT_EQ(Unnumbered, 0);
    EXPECT_EQ(Pool.ThisThread(), -1);
}

TEST(ThreadPool, RethrowsAFailureOnceEveryTaskHasEnded)
{
    TThreadPool Pool(3);
    std::atomic<int> Done = 0;
    EXPECT_THROW(Pool.Run(8,
                     [&](int Part) {
                         if (Part == 3)
                             throw std::runtime_error("part 3");
                         ++Done;
                     }),
        std::runtime_error);
    EXPECT_EQ(Done, 7);
}

// Tasks run on the pool's own threads, each known by its number; the
// thread that waits is none of them.
TEST(ThreadPool, RunsTasksOnItsOwnNumberedThreads)
{
    TThreadPool Pool(2);
    EXPECT_EQ(Pool.Threads(), UsableThreads(2));
    EXPECT_EQ(Pool.ThisThread(), -1);
    std::atomic<int> Outside = 0;
    Pool.Run(16, [&](int) {
        const int Thread = Pool.ThisThread();
        if (Thread < 0 || Thread >= Pool.Threads())
            ++Outside;
    });
    EXPECT_EQ(Outside, 0);
    TThreadPool Other(1);
    Other.Run(1, [&](int) { EXPECT_EQ(Pool.ThisThread(), -1); });
}

} // namespace
