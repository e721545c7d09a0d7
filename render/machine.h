#pragma once

#include <cstdint>

// What a render is checked against: the default thread count and the
// memory that a pavement's tile grid, bands and encoders must fit in.
struct TMachine {
    int Cores;
    std::uint64_t MemoryBytes;
};

// What this process may use, as the system tells it:
// - POSIX (machine_posix.cpp): the processors it may run on (its CPU
//   affinity) and the lowest of the memory available now, its address-space
//   and data limits (RLIMIT_AS, RLIMIT_DATA) and the limit of its memory
//   cgroup (cgroupmemorylimit).
// - Windows (machine_windows.cpp): the processors of its affinity, in every
//   processor group it may use, and the lowest of the physical memory
//   available, the commit charge it may still take and the memory limits
//   of a job object it runs in.
TMachine ThisMachine();
