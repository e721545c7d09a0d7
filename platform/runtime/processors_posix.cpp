#include "platform/runtime/processors.h"

#include <sched.h>

#include <thread>

int UsableProcessors()
{
    cpu_set_t Processors;
    CPU_ZERO(&Processors);
    if (sched_getaffinity(0, sizeof Processors, &Processors) == 0)
        return std::max(1, CPU_COUNT(&Processors));
    // More processors than a cpu_set_t holds: the affinity is unknown.
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}
