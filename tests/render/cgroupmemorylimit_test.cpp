/*
 * Tests CgroupMemoryLimit, which takes a root folder and lines in the form of /proc/self/cgroup
 * and returns a memory limit in bytes. It returns the lowest limit found along the group's path
 * and its ancestors, across both the version 2 tree and the version 1 "memory" and "unified"
 * trees. A "max" entry adds no limit. No readable limit at all gives UINT64_MAX.
 */
#include "render/cgroupmemorylimit.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace {

// A cgroup file system in a temporary folder: each file given its text.
void MakeFiles(const TTempDir &Root, const std::vector<std::pair<std::string, std::string>> &Files)
{
    for (const auto &[Name, Text] : Files) {
        // Names such as "user/session/app/memory.max" need their parent folders made first.
        std::filesystem::create_directories((Root.Path() / Name).parent_path());
        WriteWholeFile(Root.Path() / Name, Text);
    }
}

TEST(CgroupMemoryLimit, TakesTheLowestLimitOfTheGroupAndItsAncestors)
{
    TTempDir Root;
    MakeFiles(Root, {{"cgroup.controllers", "cpu memory\n"}, {"memory.max", "max\n"}, {"user/memory.max", "1073741824\n"},
                        {"user/session/memory.max", "max\n"}, {"user/session/app/memory.max", "2147483648\n"}});
    // app gives 2147483648, session and the root give max, and user gives 1073741824, so the
    // lowest is 1073741824.
    EXPECT_EQ(CgroupMemoryLimit(Root.Path(), "0::/user/session/app\n"), 1073741824u);
    EXPECT_EQ(CgroupMemoryLimit(Root.Path(), "0::/\n"), UINT64_MAX);
}

TEST(CgroupMemoryLimit, ReadsTheVersion1MemoryControllerAndAHybridUnifiedTree)
{
    TTempDir Root;
    // No limit in version 1 is the largest page-aligned signed 64-bit value.
    MakeFiles(Root, {{"memory/memory.limit_in_bytes", "9223372036854771712\n"}, {"memory/jobs/a/memory.limit_in_bytes", "536870912\n"},
                        {"unified/jobs/memory.max", "268435456\n"}});
    const std::string Lines = "12:pids:/jobs/a\n4:cpu,memory,blkio:/jobs/a\n1:name=systemd:/jobs/a\n";
    EXPECT_EQ(CgroupMemoryLimit(Root.Path(), Lines), 536870912u);
    // The unified group /jobs/b has no file, so its ancestor jobs gives 268435456, which is below
    // the version 1 value of 536870912.
    EXPECT_EQ(CgroupMemoryLimit(Root.Path(), Lines + "0::/jobs/b\n"), 268435456u);
    // /elsewhere has no file, so the root's version 1 value is returned as it stands rather than
    // read as unlimited.
    EXPECT_EQ(CgroupMemoryLimit(Root.Path(), "4:memory:/elsewhere\n"), 9223372036854771712u);
}

TEST(CgroupMemoryLimit, IsUnlimitedWithoutCgroupsOrReadableLimits)
{
    TTempDir Root;
    EXPECT_EQ(CgroupMemoryLimit(Root.Path(), ""), UINT64_MAX);
    // An empty root has no limit files, and the "nonsense" line adds nothing.
    EXPECT_EQ(CgroupMemoryLimit(Root.Path(), "0::/a\nnonsense\n"), UINT64_MAX);
}

} // namespace
