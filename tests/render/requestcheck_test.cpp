// The checks of a render request, which both programs word for themselves.
#include "render/requestcheck.h"

#include "tests/support/casename.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Two for the first member, and 2^40 bytes for the second, which the memory test shows is the
// memory the check reports as Available. That is far above the 4 GiB that passes the 30000 x 30000
// pavement below.
const TMachine Machine{2, std::uint64_t{1} << 40};

// Where the rules are checked alone: a destination that any number of
// outputs may share.
#ifdef _WIN32
const std::string NullDevice = "NUL";
#else
const std::string NullDevice = "/dev/null";
#endif

TRenderOutput Output(TMapKind Map, std::string Destination, TImageFormat Format, TImageColor Color)
{
    return {Map, std::move(Destination), Format, Color};
}

// Every other member of the request keeps its default. The default tile colour counts as grey,
// since "a grey PNG of grey tiles" passes the check.
TRenderRequest RequestOf(std::vector<TRenderOutput> Outputs, TGraphicsColor TileColor = PrimaryColor)
{
    TRenderRequest Request;
    Request.Pavement.TileColor = TileColor;
    Request.Outputs = std::move(Outputs);
    return Request;
}

// An empty Rule means the request passes. Output is the index of the output the problem is blamed
// on, 0 unless a case sets it.
struct TRuleCase {
    const char *What;
    TRenderRequest Request;
    std::optional<TRequestRule> Rule;
    std::size_t Output = 0;
};

// Prints What, so that a failing case is named by its description, as PrintedCaseName also names
// the instance.
void PrintTo(const TRuleCase &Case, std::ostream *Stream)
{
    *Stream << Case.What;
}

class RequestRules : public testing::TestWithParam<TRuleCase> {};

// ASSERT_EQ stops the test when a problem is found but none is expected, or the other way round,
// before *Rule or Problem->Output is read.
TEST_P(RequestRules, FindTheFirstProblemOfARequest)
{
    const std::optional<TRequestProblem> Problem = CheckRequest(GetParam().Request, Machine);
    ASSERT_EQ(Problem.has_value(), GetParam().Rule.has_value());
    if (Problem) {
        EXPECT_EQ(Problem->Rule, *GetParam().Rule);
        EXPECT_EQ(Problem->Output, GetParam().Output);
    }
}

// Its three channels differ, so it is no grey: 0xc8, 0x7d and 0x32.
constexpr TGraphicsColor Copper = RGBToColor(0xc8, 0x7d, 0x32);
using enum TMapKind;
using enum TImageFormat;
using enum TImageColor;

// In "a height map in a PPM", the PNG albedo at index 0 passes and the PPM height at index 1 does
// not, so the problem names output 1. A copper PGM is refused as TileColorNotGrey, but a copper
// grey PNG as GreyOfColouredTiles, so the rule depends on whether the format could store colour at
// all.
INSTANTIATE_TEST_SUITE_P(Table, RequestRules,
    testing::Values(TRuleCase{"nothing to write", RequestOf({}), TRequestRule::NoOutput},
        TRuleCase{"every map in PNG", RequestOf({Output(Albedo, NullDevice, Png, Grey), Output(Height, NullDevice, Png, Grey16),
                                           Output(Normal, NullDevice, Png, Rgb)}),
            std::nullopt},
        TRuleCase{"a height map in a PPM", RequestOf({Output(Albedo, NullDevice, Png, Grey), Output(Height, NullDevice, Ppm, Grey16)}),
            TRequestRule::FormatCannotHoldMap, 1},
        TRuleCase{"a normal map in a PGM", RequestOf({Output(Normal, NullDevice, Pgm, Rgb)}), TRequestRule::FormatCannotHoldMap},
        TRuleCase{"a copper PGM", RequestOf({Output(Albedo, NullDevice, Pgm, Grey)}, Copper), TRequestRule::TileColorNotGrey},
        TRuleCase{"copper in grey", RequestOf({Output(Albedo, NullDevice, Png, Grey)}, Copper), TRequestRule::GreyOfColouredTiles},
        TRuleCase{"copper in RGB", RequestOf({Output(Albedo, NullDevice, Png, Rgb)}, Copper), std::nullopt},
        TRuleCase{"a grey PPM", RequestOf({Output(Albedo, NullDevice, Ppm, Grey)}), TRequestRule::ColorNotStored},
        TRuleCase{"an RGB PGM", RequestOf({Output(Albedo, NullDevice, Pgm, Rgb)}), TRequestRule::ColorNotStored},
        TRuleCase{"a grey PNG of grey tiles", RequestOf({Output(Albedo, NullDevice, Png, Grey)}), std::nullopt}), PrintedCaseName<TRuleCase>);

TEST(RequestRules, RefuseAnImageWiderThanItsFilesHold)
{
    TRenderRequest Request = RequestOf({Output(Albedo, NullDevice, Png, Grey)});
    Request.Pavement.Columns = 3;
    // Three columns of 1e9 pixels make 3e9, above the 2^31 - 1 that a PNG width may hold.
    Request.Pavement.TileSize = 1'000'000'000;
    const std::optional<TRequestProblem> Problem = CheckRequest(Request, Machine);
    ASSERT_TRUE(Problem);
    EXPECT_EQ(Problem->Rule, TRequestRule::ImageTooLarge);
}

// The need by its parts, so that the messages can name what to change.
TEST(RequestRules, RefuseWhatTheMemoryCannotHoldAndSayWhy)
{
    TRenderRequest Request = RequestOf({Output(Albedo, NullDevice, Png, Grey)});
    Request.Pavement.Columns = Request.Pavement.Rows = 30000;
    // At 3 GiB, 3,221,225,472 bytes, the grid's 3.6e9 bytes alone do not fit. At 4 GiB,
    // 4,294,967,296 bytes, the whole need fits and no problem is found.
    const std::optional<TRequestProblem> Problem = CheckRequest(Request, {2, std::uint64_t{3} << 30});
    ASSERT_TRUE(Problem);
    EXPECT_EQ(Problem->Rule, TRequestRule::NotEnoughMemory);
    EXPECT_EQ(Problem->Available, std::uint64_t{3} << 30);
    // 900 million tiles of four bytes each.
    EXPECT_EQ(Problem->Need.Grid, 3'600'000'000u);
    EXPECT_GT(Problem->Need.Rows, 0u);
    // The total is exactly the sum of the four parts, so a message naming the parts accounts for
    // all of it.
    EXPECT_EQ(Problem->Need.Total(), Problem->Need.Grid + Problem->Need.Rows + Problem->Need.Files + Problem->Need.Threads);
    EXPECT_FALSE(CheckRequest(Request, {2, std::uint64_t{4} << 30}));
}

// Two outputs that are one file, however they are named, would leave only
// the last one written: refused before anything is.
class SameFile : public testing::Test {
protected:
    // Albedo is output 0 and height is output 1. So ExpectSame expects the later output to be
    // blamed, with OtherOutput naming the earlier one it collides with.
    std::optional<TRequestProblem> Check(const std::string &Albedo, const std::string &Height)
    {
        return CheckRequest(RequestOf({Output(TMapKind::Albedo, Albedo, Png, Grey), Output(TMapKind::Height, Height, Png, Grey16)}), Machine);
    }
    void ExpectSame(const std::string &Albedo, const std::string &Height)
    {
        const std::optional<TRequestProblem> Problem = Check(Albedo, Height);
        ASSERT_TRUE(Problem) << Albedo << " and " << Height;
        EXPECT_EQ(Problem->Rule, TRequestRule::SameFile);
        EXPECT_EQ(Problem->Output, 1u);
        EXPECT_EQ(Problem->OtherOutput, 0u);
    }

    TTempDir Dir;
};

TEST_F(SameFile, IsFoundWhetherTheFileExistsOrNot)
{
    // The second pass repeats each name with the file present. create_directories does nothing
    // when sub is already there.
    for (const bool Exists : {false, true}) {
        if (Exists)
            WriteWholeFile(Dir / "e.png", "old");
        ExpectSame(Dir / "e.png", Dir / "e.png");
        ExpectSame(Dir / "e.png", Dir / "./e.png");
        std::filesystem::create_directories(Dir.Path() / "sub");
        // sub exists, so "sub/.." leads back to Dir.
        ExpectSame(Dir / "e.png", Dir / "sub/../e.png");
        // Relative to the working folder, where one leads there (on Windows
        // the temporary folder may be on another drive).
        if (const std::filesystem::path Relative = std::filesystem::relative(Dir.Path() / "e.png"); !Relative.empty())
            ExpectSame(Dir / "e.png", Relative.string());
    }
    // Distinct names in one folder are no clash.
    EXPECT_FALSE(Check(Dir / "e.png", Dir / "e-height.png"));
}

#ifndef _WIN32
// Links on Windows need a privilege that the tests do not have.
TEST_F(SameFile, IsFoundThroughLinks)
{
    WriteWholeFile(Dir / "e.png", "old");
    // The target is relative, so it is resolved from the link's own folder.
    std::filesystem::create_symlink("e.png", Dir.Path() / "link.png");
    ExpectSame(Dir / "e.png", Dir / "link.png");
    // A link to a file yet to be made makes that file.
    std::filesystem::create_symlink("new.png", Dir.Path() / "dangling.png");
    ExpectSame(Dir / "dangling.png", Dir / "new.png");
    // A hard link shares the file itself, not a name, so it clashes with e.png just as the
    // symbolic link does.
    std::filesystem::create_hard_link(Dir.Path() / "e.png", Dir.Path() / "hard.png");
    ExpectSame(Dir / "hard.png", Dir / "e.png");
}
#endif

TEST_F(SameFile, IsStandardOutputUnderItsNames)
{
    // "-" names standard output, so two outputs given "-" clash.
    ExpectSame("-", "-");
#ifndef _WIN32
    for (const char *Name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"})
        ExpectSame("-", Name);
#endif
}

TEST_F(SameFile, IsNeverTheNullDevice)
{
#ifdef _WIN32
    const std::string Null = "NUL";
#else
    const std::string Null = "/dev/null";
    // Even through a link, the null device clashes with nothing, as the rule tests above rely on.
    std::filesystem::create_symlink("/dev/null", Dir.Path() / "null.png");
    EXPECT_FALSE(Check(Null, Dir / "null.png"));
#endif
    EXPECT_FALSE(Check(Null, Null));
}

#ifdef _WIN32
// Windows reads a name in any case, and without the dots and spaces at its end.
TEST_F(SameFile, IsFoundInAnyCaseAndWithoutTrailingDotsOnWindows)
{
    // On the second pass e.png exists, so each variant is also checked against a file that is
    // already there.
    for (const bool Exists : {false, true}) {
        if (Exists)
            WriteWholeFile(Dir / "e.png", "old");
        ExpectSame(Dir / "e.png", Dir / "E.PNG");
        ExpectSame(Dir / "e.png", Dir / "e.png.");
        ExpectSame(Dir / "e.png", Dir / "e.png ");
    }
}
#endif

} // namespace
