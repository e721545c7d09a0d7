// The guards against what ends the program on POSIX, where a stack overflow
// is one.
#include "imagefile/outputfile.h"

#include "tests/imagefile/forkedchild.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <thread>

namespace {

// Never reached: a depth the stack cannot hold.
volatile int Bottom = -1;

int Deeper(int Depth)
{
    volatile char Frame[1024];
    Frame[0] = static_cast<char>(Depth);
    if (Depth == Bottom)
        return 0;
    return Deeper(Depth + 1) + Frame[0];
}

// Makes a guarded file in Folder, then overflows the stack.
std::string GuardAndOverflow(const std::filesystem::path &Folder)
{
    const TOutputFile Output((Folder / "a.png").string());
    return std::to_string(Deeper(0));
}

// On the program's first thread or on one of its own.
class StackOverflow : public testing::TestWithParam<bool> {};

TEST_P(StackOverflow, RemovesTheGuardedFileAndEndsWithSigsegv)
{
#ifdef PAVER_SANITIZED
    GTEST_SKIP() << "the sanitizers handle a stack overflow themselves";
#endif
    const bool OwnThread = GetParam();
    TTempDir Dir;
    const TChildEnd End = RunInChild(Dir.Path(), [&Dir, OwnThread] {
        std::string Text;
        if (OwnThread)
            std::thread([&] { Text = GuardAndOverflow(Dir.Path()); }).join();
        else
            Text = GuardAndOverflow(Dir.Path());
        return Text;
    });
    EXPECT_EQ(End.Signal, SIGSEGV) << End.Text;
    EXPECT_TRUE(Dir.Entries().empty()) << testing::PrintToString(Dir.Entries());
}

INSTANTIATE_TEST_SUITE_P(Threads, StackOverflow, testing::Bool(),
    [](const testing::TestParamInfo<bool> &Info) { return Info.param ? "OnAThreadOfItsOwn" : "OnTheFirstThread"; });

} // namespace
