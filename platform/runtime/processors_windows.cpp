#include "platform/runtime/processors.h"

#include <windows.h>

#include <bit>
#include <cstdint>
#include <thread>
#include <vector>

// A process runs in one processor group unless Windows (11 and Server 2022
// on, with more than 64 processors) lets it span several; there it may use
// every processor of those groups.
int UsableProcessors()
{
    USHORT GroupCount = 0;
    GetProcessGroupAffinity(GetCurrentProcess(), &GroupCount, nullptr);
    std::vector<USHORT> Groups(std::max<USHORT>(GroupCount, 1));
    if (GroupCount > 1 && GetProcessGroupAffinity(GetCurrentProcess(), &GroupCount, Groups.data())) {
        int Processors = 0;
        for (USHORT Group = 0; Group < GroupCount; ++Group)
            Processors += static_cast<int>(GetActiveProcessorCount(Groups[Group]));
        return std::max(1, Processors);
    }
    DWORD_PTR Process = 0, System = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &Process, &System) && Process != 0)
        return std::popcount(static_cast<std::uint64_t>(Process));
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}
