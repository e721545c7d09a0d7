// The output file's promises as POSIX keeps them: permissions, links and
// devices.
#include "imagefile/outputfile.h"

#include "tests/imagefile/forkedchild.h"
#include "tests/imagefile/outputtext.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::string Hello = "hello";

TEST(OutputFile, GivesANewFileTheUsualPermissionsAndAReplacementTheOldOnes)
{
    using std::filesystem::perms;
    TTempDir Dir;
    // The old text is longer than Hello, so any of its tail left behind by writing over it in
    // place would fail the check below.
    WriteWholeFile(Dir / "a.ppm", "old and longer");
    std::filesystem::permissions(Dir / "a.ppm", perms::owner_read | perms::owner_write | perms::group_read);
    // umask returns the old mask, which is restored after the loop; with 027, the usual 0666
    // becomes 0640, the same bits the old file was given, so b.ppm tests the mask and a.ppm tests
    // that the old mode is kept.
    const mode_t Mask = umask(027);
    for (const char *Name : {"a.ppm", "b.ppm"}) {
        TOutputFile Output(Dir / Name);
        WriteText(Output, Hello);
        Output.Commit();
    }
    umask(Mask);
    EXPECT_EQ(ReadWholeFile(Dir / "a.ppm"), Hello);
    EXPECT_EQ(std::filesystem::status(Dir / "a.ppm").permissions(), perms::owner_read | perms::owner_write | perms::group_read);
    EXPECT_EQ(std::filesystem::status(Dir / "b.ppm").permissions(), perms::owner_read | perms::owner_write | perms::group_read);
}

TEST(OutputFile, ReplacesTheTargetOfALinkAndKeepsTheLink)
{
    TTempDir Dir;
    std::filesystem::create_directory(Dir.Path() / "real");
    WriteWholeFile(Dir.Path() / "real" / "a.ppm", "old");
    // The link's target is relative, so it resolves from the link's own folder to real/a.ppm.
    std::filesystem::create_symlink("real/a.ppm", Dir.Path() / "link.ppm");
    TOutputFile Output(Dir / "link.ppm");
    WriteText(Output, Hello);
    Output.Commit();
    EXPECT_TRUE(std::filesystem::is_symlink(Dir.Path() / "link.ppm"));
    EXPECT_EQ(ReadWholeFile(Dir.Path() / "real" / "a.ppm"), Hello);
    // Only the link and the folder remain: no temporary file is left beside the link, and the link
    // was not replaced by a plain file.
    EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"link.ppm", "real"}));
}

TEST(OutputFile, WritesADeviceDirectlyAndReportsItsFailure)
{
    TOutputFile Null("/dev/null");
    WriteText(Null, Hello);
    EXPECT_NO_THROW(Null.Commit());

    try {
        // Every write to /dev/full fails for lack of space, and WriteText and Commit are both
        // inside the try, so either may report it.
        TOutputFile Full("/dev/full");
        WriteText(Full, Hello);
        Full.Commit();
        FAIL() << "wrote to /dev/full";
    } catch (const std::runtime_error &Failure) {
        EXPECT_STREQ(Failure.what(), "cannot write '/dev/full': No space left on device");
    }
}

TEST(OutputFile, NamesTheDestinationWhenItCannotBeMade)
{
    TTempDir Dir;
    struct TCase {
        std::string Path;
        std::string Message;
    };
    // The first path fails at creation because its folder is missing; the second names the
    // temporary folder itself, which fails as a directory.
    for (const TCase &Case : {TCase{Dir / "missing/a.png", "cannot create '" + Dir / "missing/a.png" + "': No such file or directory"},
             TCase{Dir.Path().string(), "cannot write '" + Dir.Path().string() + "': Is a directory"}}) {
        try {
            TOutputFile Output(Case.Path);
            ADD_FAILURE() << "opened " << Case.Path;
        } catch (const std::runtime_error &Failure) {
            EXPECT_EQ(Failure.what(), Case.Message);
        }
    }
    // Neither refused case leaves anything behind.
    EXPECT_TRUE(Dir.Entries().empty());
}

TEST(OutputFile, PutsTheFileInPlaceInItsFolderMovedMeanwhileAndLeavesNoTemporaryFile)
{
    TTempDir Dir;
    std::filesystem::create_directory(Dir.Path() / "a");
    {
        TOutputFile Output(Dir / "a/x.pgm");
        WriteText(Output, Hello);
        // The folder is renamed while the file is open, and Commit still puts x.pgm into the
        // renamed folder b rather than at the path it was given.
        std::filesystem::rename(Dir.Path() / "a", Dir.Path() / "b");
        EXPECT_NO_THROW(Output.Commit());
    }
    EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"b"});
    EXPECT_EQ(EntriesOf(Dir.Path() / "b"), std::vector<std::string>{"x.pgm"});
    EXPECT_EQ(ReadWholeFile(Dir.Path() / "b/x.pgm"), Hello);
}

TEST(OutputFile, NamesTheTemporaryFileThatAFolderMadeReadOnlyMeanwhileKeeps)
{
    using std::filesystem::perms;
    TTempDir Dir;
    WriteWholeFile(Dir / "x.pgm", "old");
    // As nobody where the test is root, whom permissions do not stop.
    const TChildEnd End = RunInChild(Dir.Path(), [&Dir] {
        try {
            TOutputFile Output(Dir / "x.pgm");
            WriteText(Output, Hello);
            // With only owner read and execute, both the rename into the folder and the removal of
            // the temporary file fail.
            std::filesystem::permissions(Dir.Path(), perms::owner_read | perms::owner_exec);
            Output.Commit();
        } catch (const std::runtime_error &Failure) {
            return std::string(Failure.what());
        }
        return std::string("committed");
    });
    // Restored in the parent so that the folder can be listed, read and removed.
    std::filesystem::permissions(Dir.Path(), perms::owner_all);
    EXPECT_EQ(End.ExitCode, 0);
    const std::vector<std::string> Left = Dir.Entries();
    ASSERT_EQ(Left.size(), 2u) << testing::PrintToString(Left);
    // '.' sorts before 'x', so the temporary file comes first.
    EXPECT_TRUE(Left[0].starts_with(".x.pgm.")) << Left[0];
    // Both failures are reported in one message, joined by "; ".
    EXPECT_EQ(End.Text, "cannot rename into place '" + Dir / "x.pgm" + "': Permission denied; cannot remove the temporary file '" +
            Dir / Left[0] + "': Permission denied");
    EXPECT_EQ(ReadWholeFile(Dir / "x.pgm"), "old");
}

} // namespace
