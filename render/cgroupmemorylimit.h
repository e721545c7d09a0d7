#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// The lowest memory limit of the cgroups that OwnCgroups (the text of
// /proc/self/cgroup) names and their ancestors, read below CgroupRoot
// (/sys/fs/cgroup) in the unified hierarchy (memory.max) or the version 1
// memory controller (memory.limit_in_bytes); UINT64_MAX when none is set.
std::uint64_t CgroupMemoryLimit(const std::filesystem::path &CgroupRoot, const std::string &OwnCgroups);

// That limit for this process, as Linux mounts its cgroups.
std::uint64_t OwnCgroupMemoryLimit();
