#include "render/phasebarrier.h"

void TPhaseBarrier::ArriveAndWait()
{
    std::unique_lock Lock(FLock);
    const std::uint64_t Phase = FPhase;
    ++FArrived;
    EndPhaseIfComplete();
    FPhaseEnded.wait(Lock, [&] { return FPhase != Phase; });
}

void TPhaseBarrier::ArriveAndDrop()
{
    const std::scoped_lock Lock(FLock);
    // Leaving now is arriving at this phase and being expected at none after.
    --FParticipants;
    EndPhaseIfComplete();
}

void TPhaseBarrier::EndPhaseIfComplete()
{
    if (FArrived < FParticipants)
        return;
    FArrived = 0;
    ++FPhase;
    FPhaseEnded.notify_all();
}
