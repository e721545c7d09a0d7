// The group of files where POSIX lets a folder change under open files.
#include "imagefile/outputfilegroup.h"

#include "tests/imagefile/outputtext.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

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

} // namespace
