#include "app/exportchoices.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

struct TNamingCase {
    std::string FileName;
    TExportFiles Expected;
};

class ExportFileNames : public testing::TestWithParam<TNamingCase> {};

TEST_P(ExportFileNames, AddTheMapsSuffixBeforeAnExtensionThatHoldsThem)
{
    const TNamingCase &Case = GetParam();
    const TExportFiles Files = ExportFiles({.FileName = Case.FileName, .Albedo = true, .Height = true, .Normal = true});
    EXPECT_EQ(Files.Albedo, Case.Expected.Albedo);
    EXPECT_EQ(Files.Height, Case.Expected.Height);
    EXPECT_EQ(Files.Normal, Case.Expected.Normal);
}

INSTANTIATE_TEST_SUITE_P(Names, ExportFileNames,
    testing::Values(TNamingCase{"/d/pavement.png", {"/d/pavement.png", "/d/pavement-height.png", "/d/pavement-normal.png"}},
        TNamingCase{"/d/Stone.PNG", {"/d/Stone.PNG", "/d/Stone-height.PNG", "/d/Stone-normal.PNG"}},
        // A PPM holds no 16-bit grey and a PGM no R, G, B.
        TNamingCase{"/d/a.ppm", {"/d/a.ppm", "/d/a-height.pgm", "/d/a-normal.ppm"}},
        TNamingCase{"/d/a.pgm", {"/d/a.pgm", "/d/a-height.pgm", "/d/a-normal.ppm"}},
        // Only the last extension is the file's.
        TNamingCase{"/d.x/a.b.png", {"/d.x/a.b.png", "/d.x/a.b-height.png", "/d.x/a.b-normal.png"}}));

TEST(ExportFiles, NamesOnlyTheFilesChosen)
{
    const TExportFiles Files = ExportFiles({.FileName = "/d/p.png", .Albedo = false, .Height = false, .Normal = true});
    EXPECT_EQ(Files.Albedo, "");
    EXPECT_EQ(Files.Height, "");
    EXPECT_EQ(Files.Normal, "/d/p-normal.png");
}

const TMachine Machine{3, std::uint64_t{1} << 40};

TEST(ExportOptions, AreTheRendersOfTheCommandLine)
{
    TExportChoices Choices{"/d/p.png", 45, RGBToColor(0xc8, 0x7d, 0x32), true, true, true, {TNormalConvention::DirectX, 0.1}};
    TRenderOptions Expected;
    Expected.Output = "/d/p.png";
    Expected.Format = TImageFormat::Png;
    Expected.Threads = Machine.Cores;
    Expected.Color = TImageColor::Indexed;
    Expected.TileSize = 45;
    Expected.TileColor = RGBToColor(0xc8, 0x7d, 0x32);
    Expected.HeightOutput = "/d/p-height.png";
    Expected.HeightFormat = TImageFormat::Png;
    Expected.NormalOutput = "/d/p-normal.png";
    Expected.NormalFormat = TImageFormat::Png;
    Expected.Normal = {TNormalConvention::DirectX, 0.1};
    const auto Options = ExportOptions(Choices, Machine);
    ASSERT_TRUE(std::holds_alternative<TRenderOptions>(Options)) << std::get<std::string>(Options);
    EXPECT_EQ(std::get<TRenderOptions>(Options), Expected);

    // A grey colour in a PNG stores grey, as paver-render's default does.
    Choices = {.FileName = "/d/p.png"};
    EXPECT_EQ(std::get<TRenderOptions>(ExportOptions(Choices, Machine)).Color, TImageColor::Grey);
}

struct TProblemCase {
    TExportChoices Choices;
    TMachine Machine;
    std::string Problem;
};

class ExportProblems : public testing::TestWithParam<TProblemCase> {};

TEST_P(ExportProblems, AreNamed)
{
    const auto Options = ExportOptions(GetParam().Choices, GetParam().Machine);
    ASSERT_TRUE(std::holds_alternative<std::string>(Options));
    EXPECT_EQ(std::get<std::string>(Options).substr(0, GetParam().Problem.size()), GetParam().Problem);
}

TExportChoices Named(std::string FileName)
{
    TExportChoices Choices;
    Choices.FileName = std::move(FileName);
    return Choices;
}

std::vector<TProblemCase> ProblemCases()
{
    TExportChoices NoFile = Named("/d/p.png");
    NoFile.Albedo = false;
    TExportChoices CopperPgm = Named("/d/p.pgm");
    CopperPgm.TileColor = RGBToColor(0xc8, 0x7d, 0x32);
    return {{Named("/d/p.jpg"), Machine, "the name must end in .png, .ppm or .pgm"},
        {Named("/d/png"), Machine, "the name must end in .png, .ppm or .pgm"},
        {NoFile, Machine, "no file is chosen"},
        {CopperPgm, Machine, "--tile-color: c87d32 is not a grey, which is all a PGM file holds"},
        {Named("/d/p.png"), {1, 1 << 20}, "--tiles: 10x10 of 256 pixels needs "}};
}

INSTANTIATE_TEST_SUITE_P(Choices, ExportProblems, testing::ValuesIn(ProblemCases()));

TEST(ExportOptions, RefuseAFileThatIsNotARegularOne)
{
    TTempDir Dir;
    ASSERT_EQ(mkfifo((Dir / "p-normal.png").c_str(), 0600), 0);
    TExportChoices Choices = Named(Dir / "p.png");
    EXPECT_TRUE(std::holds_alternative<TRenderOptions>(ExportOptions(Choices, Machine)));
    Choices.Normal = true;
    const auto Options = ExportOptions(Choices, Machine);
    ASSERT_TRUE(std::holds_alternative<std::string>(Options));
    EXPECT_EQ(std::get<std::string>(Options), "cannot export to '" + Dir / "p-normal.png" + "': not a regular file");
}

} // namespace
