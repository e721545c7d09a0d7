#include "imagefile/outputfilegroup.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace {

void WriteText(TOutputFile &Output, const std::string &Text)
{
    Output.Write({reinterpret_cast<const std::uint8_t *>(Text.data()), Text.size()});
}

// The message of Group's Commit, empty when it succeeds.
std::string CommitFailure(TOutputFileGroup &Group)
{
    try {
        Group.Commit();
    } catch (const std::runtime_error &Failure) {
        return Failure.what();
    }
    return "";
}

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
             TGroupCase{1, TBreak::FileForFolder, "Not a directory"}, TGroupCase{2, TBreak::FileForFolder, "Not a directory"}}) {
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

// A file that cannot be written out fails before any is put in place.
TEST(OutputFileGroup, ClosesEveryFileBeforePuttingAnyInPlace)
{
    TTempDir Dir;
    {
        TOutputFileGroup Group({Dir / "a.pgm", "/dev/full", Dir / "c.pgm"});
        for (std::size_t Index = 0; Index < 3; ++Index)
            WriteText(Group[Index], "new");
        EXPECT_EQ(CommitFailure(Group), "cannot write '/dev/full': No space left on device");
    }
    EXPECT_TRUE(Dir.Entries().empty());
}

// A destination that cannot be written is refused before anything is
// rendered, and the files opened before it leave nothing behind.
TEST(OutputFileGroup, RefusesADestinationThatCannotBeWrittenWhenMade)
{
    TTempDir Dir;
    try {
        TOutputFileGroup Group({Dir / "a.pgm", Dir / "missing/b.pgm", Dir / "c.pgm"});
        ADD_FAILURE() << "opened " << Dir / "missing/b.pgm";
    } catch (const std::runtime_error &Failure) {
        EXPECT_EQ(Failure.what(), "cannot create '" + Dir / "missing/b.pgm" + "': No such file or directory");
    }
    EXPECT_TRUE(Dir.Entries().empty());
}

} // namespace
