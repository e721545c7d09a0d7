#include "render/machine.h"

#include "platform/runtime/processors.h"
#include "render/cgroupmemorylimit.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::uint64_t AvailableMemory()
{
    std::ifstream Info("/proc/meminfo");
    for (std::string Line; std::getline(Info, Line);)
        if (std::uint64_t KiB = 0; std::sscanf(Line.c_str(), "MemAvailable: %" SCNu64 " kB", &KiB) == 1)
            return KiB * 1024;
    const long Pages = sysconf(_SC_PHYS_PAGES);
    const long PageSize = sysconf(_SC_PAGESIZE);
    return Pages > 0 && PageSize > 0 ? std::uint64_t(Pages) * std::uint64_t(PageSize) : UINT64_MAX;
}

std::uint64_t ResourceLimit(int Resource)
{
    rlimit Limit{};
    return getrlimit(Resource, &Limit) == 0 && Limit.rlim_cur != RLIM_INFINITY ? Limit.rlim_cur : UINT64_MAX;
}

} // namespace

TMachine ThisMachine()
{
    const std::uint64_t Memory = std::min({AvailableMemory(), ResourceLimit(RLIMIT_AS), ResourceLimit(RLIMIT_DATA),
        OwnCgroupMemoryLimit()});
    return {UsableProcessors(), Memory};
}
