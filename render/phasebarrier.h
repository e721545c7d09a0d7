#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

// The part of std::barrier that the band renderer uses, on a mutex and a
// condition variable: libstdc++ 12's std::barrier, where it has no futex to
// wait on (MinGW-w64), loses wakeups, and paver-render hung in one run of
// ten under Wine.
class TPhaseBarrier {
public:
    explicit TPhaseBarrier(int Participants) : FParticipants(Participants) {}
    TPhaseBarrier(const TPhaseBarrier &) = delete;
    TPhaseBarrier &operator=(const TPhaseBarrier &) = delete;

    // Arrives, and waits until every participant has arrived at this phase.
    void ArriveAndWait();
    // Arrives without waiting, and leaves the participants of later phases.
    void ArriveAndDrop();

private:
    // The last arrival ends the phase and wakes the others.
    void EndPhaseIfComplete();

    std::mutex FLock;
    std::condition_variable FPhaseEnded;
    int FParticipants;
    int FArrived = 0;
    std::uint64_t FPhase = 0;
};
