#include "render/machine.h"

#include <windows.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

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
        return Processors;
    }
    DWORD_PTR Process = 0, System = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &Process, &System) && Process != 0)
        return std::popcount(static_cast<std::uint64_t>(Process));
    return static_cast<int>(std::thread::hardware_concurrency());
}

// The physical memory free now, and the commit charge the process may still
// take: Windows does not overcommit, so an allocation beyond that fails.
std::uint64_t AvailableMemory()
{
    MEMORYSTATUSEX Status{};
    Status.dwLength = sizeof Status;
    if (!GlobalMemoryStatusEx(&Status))
        return UINT64_MAX;
    return std::min({Status.ullAvailPhys, Status.ullAvailPageFile, Status.ullAvailVirtual});
}

// The memory limits of the job object that the process runs in, as a
// container or a service manager sets them; UINT64_MAX without one.
std::uint64_t JobMemoryLimit()
{
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION Limits{};
    if (!QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &Limits, sizeof Limits, nullptr))
        return UINT64_MAX;
    const DWORD Flags = Limits.BasicLimitInformation.LimitFlags;
    std::uint64_t Lowest = UINT64_MAX;
    if (Flags & JOB_OBJECT_LIMIT_PROCESS_MEMORY)
        Lowest = std::min<std::uint64_t>(Lowest, Limits.ProcessMemoryLimit);
    if (Flags & JOB_OBJECT_LIMIT_JOB_MEMORY)
        Lowest = std::min<std::uint64_t>(Lowest, Limits.JobMemoryLimit);
    return Lowest;
}

} // namespace

TMachine ThisMachine()
{
    return {UsableProcessors(), std::min(AvailableMemory(), JobMemoryLimit())};
}
