#include "render/cgroupmemorylimit.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>

namespace {

std::string FileText(const std::filesystem::path &Path)
{
    std::ifstream File(Path);
    std::ostringstream Text;
    Text << File.rdbuf();
    return Text.str();
}

// A limit file's number; UINT64_MAX for "max", an empty file or none.
std::uint64_t LimitIn(const std::filesystem::path &Path)
{
    std::istringstream Text(FileText(Path));
    std::uint64_t Limit = 0;
    return Text >> Limit ? Limit : UINT64_MAX;
}

// The lowest limit in File of Group and its ancestors below Hierarchy.
std::uint64_t LowestLimitUp(const std::filesystem::path &Hierarchy, std::filesystem::path Group, const char *File)
{
    std::uint64_t Lowest = UINT64_MAX;
    for (;;) {
        Lowest = std::min(Lowest, LimitIn(Hierarchy / Group.relative_path() / File));
        if (!Group.has_relative_path())
            return Lowest;
        Group = Group.parent_path();
    }
}

} // namespace

std::uint64_t CgroupMemoryLimit(const std::filesystem::path &CgroupRoot, const std::string &OwnCgroups)
{
    std::uint64_t Lowest = UINT64_MAX;
    std::istringstream Lines(OwnCgroups);
    // "ID:CONTROLLERS:PATH"; the unified hierarchy has ID 0 and no controllers.
    for (std::string Line; std::getline(Lines, Line);) {
        const std::size_t First = Line.find(':');
        const std::size_t Second = Line.find(':', First + 1);
        if (First == std::string::npos || Second == std::string::npos)
            continue;
        const std::string_view Controllers = std::string_view(Line).substr(First + 1, Second - First - 1);
        const std::filesystem::path Group = Line.substr(Second + 1);
        if (Controllers.empty()) {
            // Mounted as /sys/fs/cgroup alone, or beside version 1 as unified/.
            const bool Alone = std::filesystem::exists(CgroupRoot / "cgroup.controllers");
            Lowest = std::min(Lowest, LowestLimitUp(Alone ? CgroupRoot : CgroupRoot / "unified", Group, "memory.max"));
        }
        std::istringstream Names{std::string(Controllers)};
        for (std::string Name; std::getline(Names, Name, ',');)
            if (Name == "memory")
                Lowest = std::min(Lowest, LowestLimitUp(CgroupRoot / "memory", Group, "memory.limit_in_bytes"));
    }
    return Lowest;
}

std::uint64_t OwnCgroupMemoryLimit()
{
    return CgroupMemoryLimit("/sys/fs/cgroup", FileText("/proc/self/cgroup"));
}
