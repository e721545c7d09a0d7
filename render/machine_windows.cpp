#include "render/machine.h"

#include "platform/runtime/processors.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace {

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
