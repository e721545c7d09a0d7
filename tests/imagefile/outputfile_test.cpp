// The output file's promises that every system keeps.
#include "imagefile/outputfile.h"

#include "imagefile/interruptcleanup.h"
#include "platform/runtime/quotedtext.h"
#include "tests/imagefile/outputtext.h"
#include "tests/support/systemfacts.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::string Hello = "hello";

TEST(OutputFile, ShowsTheFileUnderItsNameOnlyWhenCommitted)
{
    TTempDir Dir;
    TOutputFile Output(Dir / "a.png");
    WriteText(Output, Hello);
    const std::vector<std::string> Before = Dir.Entries();
    ASSERT_EQ(Before.size(), 1u);
    EXPECT_TRUE(Before[0].starts_with(".a.png.")) << Before[0];
    Output.Commit();
    EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"a.png"});
    EXPECT_EQ(ReadWholeFile(Dir / "a.png"), Hello);
}

// As a format that fills in an index at the end writes: a hole kept, the
// rest written, then the hole filled; the closed temporary file read again
// before the commit, as a GLB copies a map.
TEST(OutputFile, WritesOutOfOrderWhereItCanSeekAndCanBeReadBackBeforeTheCommit)
{
    TTempDir Dir;
    TOutputFile Output(Dir / "a.exr");
    ASSERT_TRUE(Output.CanSeek());
    WriteText(Output, "head....");
    const std::uint64_t Hole = Output.Position() - 4;
    WriteText(Output, "tail");
    EXPECT_EQ(Output.Position(), 12u);
    Output.Seek(Hole);
    WriteText(Output, "1234");
    Output.Seek(12);
    WriteText(Output, "!");
    Output.Close();
    Output.Close();
    ASSERT_FALSE(Output.TemporaryPath().empty());
    EXPECT_EQ(ReadWholeFile(Output.TemporaryPath()), "head1234tail!");
    Output.Commit();
    EXPECT_TRUE(Output.TemporaryPath().empty());
    EXPECT_EQ(ReadWholeFile(Dir / "a.exr"), "head1234tail!");
    EXPECT_FALSE(TOutputFile("-").CanSeek());
}

TEST(OutputFile, LeavesNothingNewWithoutACommit)
{
    TTempDir Dir;
    WriteWholeFile(Dir / "old.ppm", "old");
    {
        TOutputFile Fresh(Dir / "new.ppm");
        TOutputFile Replacement(Dir / "old.ppm");
        WriteText(Fresh, Hello);
        WriteText(Replacement, Hello);
    }
    EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"old.ppm"});
    EXPECT_EQ(ReadWholeFile(Dir / "old.ppm"), "old");
}

// A .glb's image is made beside the .glb, under a temporary name of its
// own, read back and dropped: nothing is made under the .glb's name, and a
// failure (a full disk) names the .glb, the file the user asked for.
TEST(OutputFile, MakesAScratchFileNamedAfterTheFileThatHoldsItsBytes)
{
    TTempDir Dir;
    {
        const std::unique_ptr<TOutputFile> Scratch = TOutputFile::Scratch(Dir / "m.glb");
        WriteText(*Scratch, Hello);
        Scratch->Close();
        EXPECT_EQ(ReadWholeFile(Scratch->TemporaryPath()), Hello);
        const std::vector<std::string> Entries = Dir.Entries();
        ASSERT_EQ(Entries.size(), 1u);
        EXPECT_TRUE(Entries[0].starts_with(".m.glb.")) << Entries[0];
        EXPECT_EQ(Scratch->Named(), QuotedText(Dir / "m.glb"));
    }
    EXPECT_TRUE(Dir.Entries().empty()) << testing::PrintToString(Dir.Entries());
}

// Every temporary file is guarded against signals, up to a fixed number at
// once; a guard is free again once its file is committed or dropped.
TEST(OutputFile, RefusesMoreFilesAtOnceThanCanBeGuarded)
{
    TTempDir Dir;
    for (int Round = 0; Round < 2; ++Round) {
        std::vector<std::unique_ptr<TOutputFile>> Files;
        for (int File = 0; File < MaxGuardedFiles; ++File)
            Files.push_back(std::make_unique<TOutputFile>(Dir / (std::to_string(File) + ".png")));
        try {
            TOutputFile OneTooMany(Dir / "more.png");
            ADD_FAILURE() << "a file beyond the guards was made";
        } catch (const std::runtime_error &Failure) {
            EXPECT_EQ(std::string(Failure.what()), "cannot create " + QuotedText(Dir / "more.png") + ": " + TooManyFilesReason());
        }
        Files.front()->Commit();
    }
    EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"0.png"});
}

} // namespace
