#include "imagefile/outputfilegroup.h"

#include "platform/runtime/quotedtext.h"
#include "tests/imagefile/outputtext.h"
#include "tests/support/systemfacts.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A file that cannot be written out fails before any is put in place.
TEST(OutputFileGroup, ClosesEveryFileBeforePuttingAnyInPlace)
{
    TTempDir Dir;
    {
        TOutputFileGroup Group({Dir / "a.pgm", FullDevice(), Dir / "c.pgm"});
        for (std::size_t Index = 0; Index < 3; ++Index)
            WriteText(Group[Index], "new");
        EXPECT_EQ(CommitFailure(Group), "cannot write " + QuotedText(FullDevice()) + ": " + DiskFullReason());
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
        EXPECT_EQ(Failure.what(), "cannot create " + QuotedText(Dir / "missing/b.pgm") + ": " + MissingFolderReason());
    }
    EXPECT_TRUE(Dir.Entries().empty());
}

} // namespace
