#include "render/phasebarrier.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// No participant leaves a phase before every one has arrived at it: each
// counts its arrivals, and after the wait of phase P finds all N counted.
TEST(PhaseBarrier, HoldsEveryParticipantUntilAllHaveArrived)
{
    constexpr int Participants = 4, Phases = 2000;
    TPhaseBarrier Barrier(Participants);
    std::atomic<int> Arrivals = 0;
    std::atomic<int> EarlyLeaves = 0;
    std::vector<std::jthread> Threads;
    for (int Participant = 0; Participant < Participants; ++Participant)
        Threads.emplace_back([&] {
            for (int Phase = 0; Phase < Phases; ++Phase) {
                ++Arrivals;
                Barrier.ArriveAndWait();
                if (Arrivals.load() < (Phase + 1) * Participants)
                    ++EarlyLeaves;
            }
        });
    Threads.clear();
    EXPECT_EQ(EarlyLeaves, 0);
    EXPECT_EQ(Arrivals, Participants * Phases);
}

// One that drops out completes the phase it leaves, and the others go on
// without it.
TEST(PhaseBarrier, LetsTheOthersGoOnWithoutOneThatDrops)
{
    TPhaseBarrier Barrier(3);
    std::atomic<int> Phases = 0;
    std::vector<std::jthread> Threads;
    for (int Participant = 0; Participant < 2; ++Participant)
        Threads.emplace_back([&] {
            for (int Phase = 0; Phase < 100; ++Phase)
                Barrier.ArriveAndWait();
            ++Phases;
        });
    Barrier.ArriveAndDrop();
    Threads.clear();
    EXPECT_EQ(Phases, 2);
}

} // namespace
