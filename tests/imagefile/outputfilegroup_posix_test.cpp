// The group of files where POSIX lets a folder change under open files.
#include "imagefile/outputfilegroup.h"

#include "tests/imagefile/forkedchild.h"
#include "tests/imagefile/outputtext.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>

// Run after each rename of the code under test, in a child only: a point
// inside Commit, between its renames, where a test can act.
std::function<void()> AfterRename;

namespace {

// Through the kernel itself: past these, the C library's own cannot be
// reached in a statically linked build.
int RenameThenAct(int OldFolder, const char *Old, int NewFolder, const char *New)
{
    const int Result = static_cast<int>(syscall(SYS_renameat2, OldFolder, Old, NewFolder, New, 0));
    if (AfterRename)
        AfterRename();
    return Result;
}

} // namespace

// The C library's renames, made as the code under test makes them.
extern "C" int rename(const char *Old, const char *New) noexcept
{
    return RenameThenAct(AT_FDCWD, Old, AT_FDCWD, New);
}

extern "C" int renameat(int OldFolder, const char *Old, int NewFolder, const char *New) noexcept
{
    return RenameThenAct(OldFolder, Old, NewFolder, New);
}

namespace {

// How a folder is made unfit for its file between opening and committing.
enum class TBreak { RemoveFolder, FileForFolder };

struct TGroupCase {
    std::optional<std::size_t> Broken; // the folder that is made unfit, if any
    TBreak How;
    std::string Reason;
};

TEST(OutputFileGroup, PutsTheFilesInPlaceInOrderUpToOneThatFailsAndLeavesNoTemporaryFile)
{
    const std::vector<std::string> Folders{"a", "b", "c"};
    for (const TGroupCase &Case : {TGroupCase{std::nullopt, TBreak::RemoveFolder, ""},
             TGroupCase{0, TBreak::RemoveFolder, "No such file or directory"},
             TGroupCase{1, TBreak::RemoveFolder, "No such file or directory"},
             // The rename goes to the folder the file was made in, which is
             // gone, not to what took its name.
             TGroupCase{1, TBreak::FileForFolder, "No such file or directory"},
             TGroupCase{2, TBreak::FileForFolder, "No such file or directory"}}) {
        const std::size_t Broken = Case.Broken.value_or(Folders.size());
        SCOPED_TRACE("folder " + std::to_string(Broken) + " broken");
        TTempDir Dir;
        std::vector<std::string> Paths;
        for (const std::string &Folder : Folders) {
            std::filesystem::create_directory(Dir.Path() / Folder);
            Paths.push_back(Dir / (Folder + "/x.pgm"));
            WriteWholeFile(Paths.back(), "old");
        }
        std::string Message;
        {
            TOutputFileGroup Group(Paths);
            for (std::size_t Index = 0; Index < Paths.size(); ++Index)
                WriteText(Group[Index], "new " + Folders[Index]);
            if (Case.Broken) {
                std::filesystem::remove_all(Dir.Path() / Folders[Broken]);
                if (Case.How == TBreak::FileForFolder)
                    WriteWholeFile(Dir.Path() / Folders[Broken], "a file");
            }
            Message = CommitFailure(Group);
        }

        std::string Expected;
        if (Case.Broken) {
            Expected = "cannot rename into place '" + Paths[Broken] + "': " + Case.Reason;
            for (std::size_t Placed = 0; Placed < Broken; ++Placed)
                Expected += (Placed == 0 ? "; put in place before it: '" : ", '") + Paths[Placed] + "'";
        }
        EXPECT_EQ(Message, Expected);
        for (std::size_t Index = 0; Index < Folders.size(); ++Index) {
            if (Index == Broken)
                continue;
            EXPECT_EQ(EntriesOf(Dir.Path() / Folders[Index]), std::vector<std::string>{"x.pgm"});
            EXPECT_EQ(ReadWholeFile(Paths[Index]), Index < Broken ? "new " + Folders[Index] : "old");
        }
    }
}

TEST(OutputFileGroup, NamesTheTemporaryFilesThatFoldersMadeReadOnlyMeanwhileKeep)
{
    using std::filesystem::perms;
    TTempDir Dir;
    const std::vector<std::string> Folders{"a", "b", "c"};
    std::vector<std::string> Paths;
    for (const std::string &Folder : Folders) {
        std::filesystem::create_directory(Dir.Path() / Folder);
        Paths.push_back(Dir / (Folder + "/x.pgm"));
        WriteWholeFile(Paths.back(), "old");
    }
    // As nobody where the test is root, whom permissions do not stop; b and
    // c are made read-only, so that a's file is put in place and the other
    // two stay.
    const TChildEnd End = RunInChild(Dir.Path(), [&] {
        for (const std::string &Folder : Folders)
            std::filesystem::permissions(Dir.Path() / Folder, perms::owner_all);
        TOutputFileGroup Group(Paths);
        for (std::size_t Index = 0; Index < Paths.size(); ++Index)
            WriteText(Group[Index], "new");
        for (const std::string Folder : {"b", "c"})
            std::filesystem::permissions(Dir.Path() / Folder, perms::owner_read | perms::owner_exec);
        return CommitFailure(Group);
    });
    for (const std::string &Folder : Folders)
        std::filesystem::permissions(Dir.Path() / Folder, perms::owner_all);

    EXPECT_EQ(End.ExitCode, 0);
    EXPECT_EQ(EntriesOf(Dir.Path() / "a"), std::vector<std::string>{"x.pgm"});
    EXPECT_EQ(ReadWholeFile(Paths[0]), "new");
    std::string Expected = "cannot rename into place '" + Paths[1] + "': Permission denied";
    for (const std::string Folder : {"b", "c"}) {
        const std::vector<std::string> Left = EntriesOf(Dir.Path() / Folder);
        ASSERT_EQ(Left.size(), 2u) << testing::PrintToString(Left);
        EXPECT_TRUE(Left[0].starts_with(".x.pgm.")) << Left[0];
        EXPECT_EQ(ReadWholeFile(Dir.Path() / Folder / "x.pgm"), "old");
        Expected += "; cannot remove the temporary file '" + Dir / (Folder + "/" + Left[0]) + "': Permission denied";
    }
    EXPECT_EQ(End.Text, Expected + "; put in place before it: '" + Paths[0] + "'");
}

// A SIGTERM sent from inside Commit, after the first of its renames, to the
// process, which has one thread or also one that does not block it.
class SignalDuringCommit : public testing::TestWithParam<bool> {};

TEST_P(SignalDuringCommit, WaitsUntilEveryFileIsInPlace)
{
    const bool OtherThread = GetParam();
    TTempDir Dir;
    const std::vector<std::string> Paths{Dir / "a.ppm", Dir / "a.height.pgm", Dir / "a.normal.ppm"};
    for (const std::string &Path : Paths)
        WriteWholeFile(Path, "old");
    const TChildEnd End = RunInChild(Dir.Path(), [&] {
        TOutputFileGroup Group(Paths);
        for (std::size_t Index = 0; Index < Paths.size(); ++Index)
            WriteText(Group[Index], "new");
        if (OtherThread)
            std::thread([] {
                for (;;)
                    pause();
            }).detach();
        AfterRename = [OtherThread] {
            AfterRename = nullptr;
            kill(getpid(), SIGTERM);
            // Time for the other thread to act, if it were to act at once.
            if (OtherThread)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        };
        Group.Commit();
        // The signal has had its time to end the program.
        std::this_thread::sleep_for(std::chrono::seconds(5));
        return std::string("lived on");
    });
    EXPECT_EQ(End.Signal, SIGTERM) << End.Text;
    EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"a.height.pgm", "a.normal.ppm", "a.ppm"}));
    for (const std::string &Path : Paths)
        EXPECT_EQ(ReadWholeFile(Path), "new") << Path;
}

INSTANTIATE_TEST_SUITE_P(Threads, SignalDuringCommit, testing::Bool(),
    [](const testing::TestParamInfo<bool> &Info) { return Info.param ? "WithAnotherThread" : "OnOneThread"; });

} // namespace
