#pragma once

#include <cstdint>

// What a render is checked against: the default thread count and the
// memory that a pavement's tile grid, bands and encoders must fit in.
struct TMachine {
    int Cores;
    std::uint64_t MemoryBytes;
};

// What this process may use, as the system tells it: the processors it may
// run on (UsableProcessors), and
// - POSIX (machine_posix.cpp): the lowest of the memory available now, its
//   address-space and data limits (RLIMIT_AS, RLIMIT_DATA) and the limit of
//   its memory cgroup (cgroupmemorylimit).
// - Windows (machine_windows.cpp): the lowest of the physical memory
//   available, the commit charge it may still take and the memory limits
//   of a job object it runs in.
TMachine ThisMachine();

// The threads a render runs on unless told otherwise: one a core.
int DefaultThreads(const TMachine &Machine);
