#pragma once

#include "render/arguments.h"

#include <cstdint>
#include <filesystem>
#include <string>

// What this process may use: the processors it may run on (its CPU affinity)
// and the lowest of the memory available now, its address-space and data
// limits (RLIMIT_AS, RLIMIT_DATA) and the limit of its memory cgroup.
TMachine ThisMachine();

// The lowest memory limit of the cgroups that OwnCgroups (the text of
// /proc/self/cgroup) names and their ancestors, read below CgroupRoot
// (/sys/fs/cgroup) in the unified hierarchy (memory.max) or the version 1
// memory controller (memory.limit_in_bytes); UINT64_MAX when none is set.
std::uint64_t CgroupMemoryLimit(const std::filesystem::path &CgroupRoot, const std::string &OwnCgroups);
