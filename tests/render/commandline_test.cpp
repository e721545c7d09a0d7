// Runs the paver-render program itself.

#include "platform/runtime/extended.h"
#include "platform/runtime/random.h"
#include "tests/render/childprocess.h"
#include "tests/support/images.h"
#include "tests/support/sha256.h"
#include "tests/support/tempdir.h"
#include "tiles/pavementgenerator.h"

#include <png.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <csignal>

namespace {

TImage GeneratedPavement(std::uint32_t Seed)
{
    SetRandSeed(Seed);
    TPavementGenerator Generator;
    Generator.GeneratePavement();
    return ImageOf(*Generator.PavBmp);
}

struct TBadRun {
    std::vector<std::string> Args; // "@" stands for the test's folder
    std::string Option;
};

void PrintTo(const TBadRun &Run, std::ostream *Stream)
{
    for (const std::string &Arg : Run.Args)
        *Stream << " '" << Arg << "'";
}

class BadCommandLineRun : public testing::TestWithParam<TBadRun> {};

TEST_P(BadCommandLineRun, ExitsWithStatus2AndOneLineAndCreatesNoFile)
{
    TTempDir Dir;
    std::vector<std::string> Args = GetParam().Args;
    for (std::string &Arg : Args)
        if (Arg.starts_with('@'))
            Arg.replace(0, 1, Dir.Path().string());
    const TRunResult Run = RunRenderer(Args);
    EXPECT_EQ(Run.ExitCode, 2);
    EXPECT_TRUE(Run.Err.starts_with("paver-render: " + GetParam().Option)) << Run.Err;
    EXPECT_NE(Run.Err.find("--help"), std::string::npos) << Run.Err;
    EXPECT_EQ(std::count(Run.Err.begin(), Run.Err.end(), '\n'), 1) << Run.Err;
    EXPECT_TRUE(Run.Err.ends_with('\n'));
    EXPECT_TRUE(Run.Out.empty());
    EXPECT_TRUE(Dir.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, BadCommandLineRun,
    testing::Values(TBadRun{{"--seed", "-1", "-o", "@/a.png"}, "--seed"},
        TBadRun{{"--seed", "seven", "-o", "@/a.png"}, "--seed"},
        TBadRun{{"--tiles", "0x4", "-o", "@/a.png"}, "--tiles"},
        TBadRun{{"--tiles", "4by4", "-o", "@/a.png"}, "--tiles"},
        // Refused at once, before a byte of the 3.6 TiB grid is drawn.
        TBadRun{{"--tiles", "1000000x1000000", "-o", "@/a.png"}, "--tiles"},
        TBadRun{{"-j", "0", "-o", "@/a.ppm"}, "-j"},
        TBadRun{{"--format", "bmp", "-o", "@/a.png"}, "--format"},
        TBadRun{{"-o", "@/a.jpg"}, "--output"},
        TBadRun{{"--seed", "3"}, "--output"},
        TBadRun{{"-o", "@/a.png", "--output"}, "--output"},
        TBadRun{{"--colour", "red", "-o", "@/a.png"}, "unknown option '--colour'"},
        TBadRun{{"--color", "red", "-o", "@/a.png"}, "--color"},
        TBadRun{{"-o", "@/a.png", "--color"}, "--color"},
        TBadRun{{"--compression", "max", "-o", "@/a.png"}, "--compression"},
        TBadRun{{"-o", "@/a.png", "--compression"}, "--compression"},
        TBadRun{{"--color", "rgb", "--format", "pgm", "-o", "@/a.png"}, "--color"},
        TBadRun{{"-o", "@/a.pgm", "--color", "rgb"}, "--color"},
        TBadRun{{"-o", "@/a.ppm", "--compression", "best"}, "--compression"},
        TBadRun{{"--tile-size", "0", "-o", "@/a.png"}, "--tile-size"},
        TBadRun{{"--tile-size", "1e3", "-o", "@/a.png"}, "--tile-size"},
        TBadRun{{"-o", "@/a.png", "--tile-size"}, "--tile-size"},
        // Wider than a PNG's 2^31 - 1 pixels.
        TBadRun{{"--tiles", "3x1", "--tile-size", "1000000000", "-o", "@/a.png"}, "--tiles and --tile-size"},
        // Bands of one row of 3 GB each: refused before a byte is drawn.
        TBadRun{{"--tiles", "1x1", "--tile-size", "1000000000", "-o", "@/a.png"}, "--tiles"}));

TEST(PaverRender, PrintsHelpAndVersionOnStandardOutput)
{
    const TRunResult Help = RunRenderer({"--help"});
    EXPECT_EQ(Help.ExitCode, 0);
    EXPECT_TRUE(Help.Out.starts_with("Usage: paver-render")) << Help.Out;
    EXPECT_TRUE(Help.Err.empty());

    const TRunResult Version = RunRenderer({"--version"});
    EXPECT_EQ(Version.ExitCode, 0);
    EXPECT_TRUE(Version.Out.starts_with("paver-render ")) << Version.Out;
    const std::string Arithmetic = ExtendedIsSoftware ? "software" : "x87";
    EXPECT_TRUE(Version.Out.ends_with("\nextended arithmetic: " + Arithmetic + "\n")) << Version.Out;
}

TEST(PaverRender, WritesThePavementOfTheGeneratorForTenByTenTiles)
{
    const TRunResult Run = RunRenderer({"--seed", "31337", "-o", "-"});
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(Run.Err, "");
    EXPECT_EQ(ParsePnm(Run.Out), GeneratedPavement(31337));
}

// Users keep seeds: this file must never change, whatever the thread count.
TEST(PaverRender, WritesTheStoredPavementOfASeed)
{
    for (const char *Threads : {"1", "3"}) {
        const TRunResult Run = RunRenderer({"--seed", "7", "--tiles", "37x23", "--format", "ppm", "-j", Threads, "-o", "-"});
        EXPECT_EQ(Run.ExitCode, 0);
        TSha256 Hash;
        Hash.Add({reinterpret_cast<const std::uint8_t *>(Run.Out.data()), Run.Out.size()});
        EXPECT_EQ(Hash.HexDigest(), "f45056f8c3d94642abef8702fd2b858dd137d97caeeb476bd8e13dd36c725fb2") << Threads << " threads";
    }
}

// The same pavement at other tile sizes; at 30 pixels, today's bytes.
TEST(PaverRender, WritesThePavementAtAnyTileSize)
{
    for (const char *Size : {"1", "13", "45"}) {
        const TRunResult Run = RunRenderer({"--seed", "5", "--tiles", "3x2", "--tile-size", Size, "-o", "-"});
        EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
        EXPECT_EQ(ParsePnm(Run.Out), ReferencePavement(5, 3, 2, std::stoi(Size))) << Size << " pixels";
    }
    const TRunResult Native = RunRenderer({"--seed", "7", "--tiles", "37x23", "--tile-size", "30", "-o", "-"});
    TSha256 Hash;
    Hash.Add({reinterpret_cast<const std::uint8_t *>(Native.Out.data()), Native.Out.size()});
    EXPECT_EQ(Hash.HexDigest(), "f45056f8c3d94642abef8702fd2b858dd137d97caeeb476bd8e13dd36c725fb2");
}

// Users keep seeds at other sizes too: a PGM of 4 x 2 tiles of 333 pixels,
// whose bands are parts of a row of tiles.
TEST(PaverRender, WritesTheStoredPavementOfASeedAtAnotherTileSize)
{
    const TRunResult Run = RunRenderer({"--seed", "11", "--tiles", "4x2", "--tile-size", "333", "--format", "pgm", "-o", "-"});
    EXPECT_EQ(Run.ExitCode, 0);
    TSha256 Hash;
    Hash.Add({reinterpret_cast<const std::uint8_t *>(Run.Out.data()), Run.Out.size()});
    EXPECT_EQ(Hash.HexDigest(), "1c65b90e53338aeb83ab799fde8e78aae5e69847c906df7dff8e55b234bc2523");
    EXPECT_EQ(ParsePnm(Run.Out), ReferencePavement(11, 4, 2, 333));
}

TEST(PaverRender, PrintsTheClockSeedThatRendersTheSamePavementAgain)
{
    const TRunResult First = RunRenderer({"-o", "-", "--tiles", "3x2"});
    ASSERT_EQ(First.ExitCode, 0);
    ASSERT_TRUE(First.Err.starts_with("seed: ") && First.Err.ends_with('\n')) << First.Err;
    const std::string Seed = First.Err.substr(6, First.Err.size() - 7);
    const TRunResult Again = RunRenderer({"--seed", Seed, "-o", "-", "--tiles", "3x2", "-j", "1"});
    EXPECT_EQ(Again.ExitCode, 0);
    EXPECT_EQ(Again.Err, "");
    EXPECT_EQ(Again.Out, First.Out);
    EXPECT_EQ(ParsePnm(Again.Out), ReferencePavement(static_cast<std::uint32_t>(std::stoul(Seed)), 3, 2));
}

struct TPngRun {
    std::vector<std::string> Options;
    std::uint32_t StoredFormat; // as libpng's PNG_FORMAT_* flags
};

void PrintTo(const TPngRun &Run, std::ostream *Stream)
{
    for (const std::string &Arg : Run.Options)
        *Stream << " '" << Arg << "'";
}

class PngRun : public testing::TestWithParam<TPngRun> {};

TEST_P(PngRun, DecodesToThePavementWithTheSameBytesForAnyThreadCount)
{
    // 40 x 20 tiles make several compressed pieces in either colour, so that
    // their joins are decoded too.
    static const TImage Pavement = ReferencePavement(4000000000u, 40, 20);
    TTempDir Dir;
    std::string FirstBytes;
    for (const char *Threads : {"1", "2", "7"}) {
        std::vector<std::string> Args{"--seed", "4000000000", "--tiles", "40x20", "-j", Threads, "-o", Dir / "a.png"};
        Args.insert(Args.end(), GetParam().Options.begin(), GetParam().Options.end());
        const TRunResult Run = RunRenderer(Args);
        ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
        EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"a.png"});
        const std::string Bytes = ReadWholeFile(Dir / "a.png");
        if (!FirstBytes.empty()) {
            EXPECT_TRUE(Bytes == FirstBytes) << "-j " << Threads << " changes the bytes";
            continue;
        }
        FirstBytes = Bytes;
        const TPngFile Png = ReadPng(Dir / "a.png");
        EXPECT_EQ(Png.StoredFormat, GetParam().StoredFormat);
        EXPECT_TRUE(Png.Image == Pavement);
    }

    // The same bytes on standard output.
    std::vector<std::string> Args{"--seed", "4000000000", "--tiles", "40x20", "--format", "png", "-o", "-"};
    Args.insert(Args.end(), GetParam().Options.begin(), GetParam().Options.end());
    const TRunResult Piped = RunRenderer(Args);
    EXPECT_EQ(Piped.ExitCode, 0);
    EXPECT_TRUE(Piped.Out == FirstBytes);
}

INSTANTIATE_TEST_SUITE_P(Table, PngRun,
    testing::Values(TPngRun{{}, PNG_FORMAT_GRAY}, TPngRun{{"--compression", "fast"}, PNG_FORMAT_GRAY},
        TPngRun{{"--compression=best", "--color", "grey"}, PNG_FORMAT_GRAY}, TPngRun{{"--color", "rgb"}, PNG_FORMAT_RGB},
        TPngRun{{"--color", "rgb", "--compression", "fast"}, PNG_FORMAT_RGB},
        TPngRun{{"--color=rgb", "--compression", "best"}, PNG_FORMAT_RGB}));

TEST(PaverRender, WritesAPgmOfThePavement)
{
    TTempDir Dir;
    const TRunResult Run = RunRenderer({"--seed", "99", "--tiles", "7x3", "-o", Dir / "a.pgm"});
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    const std::string Pgm = ReadWholeFile(Dir / "a.pgm");
    EXPECT_TRUE(Pgm.starts_with("P5\n210 90\n255\n"));
    EXPECT_EQ(ParsePnm(Pgm), ReferencePavement(99, 7, 3));

    const TRunResult Piped = RunRenderer({"--seed", "99", "--tiles", "7x3", "--format", "pgm", "-o", "-"});
    EXPECT_EQ(Piped.ExitCode, 0);
    EXPECT_EQ(Piped.Out, Pgm);
}

TEST(PaverRender, ReportsAFullDisk)
{
    for (const char *Format : {"png", "ppm", "pgm"}) {
        const TRunResult Run = RunRenderer({"--seed", "1", "--format", Format, "-o", "/dev/full"});
        EXPECT_EQ(Run.ExitCode, 1) << Format;
        EXPECT_EQ(Run.Err, "paver-render: cannot write '/dev/full': No space left on device\n") << Format;
    }
}

TEST(PaverRender, ReportsAFolderThatDoesNotExist)
{
    TTempDir Dir;
    const TRunResult Run = RunRenderer({"--seed", "1", "-o", Dir / "missing/a.png"});
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Err, "paver-render: cannot create '" + Dir / "missing/a.png" + "': No such file or directory\n");
}

TEST(PaverRender, LeavesNoFileWhenWritingFails)
{
    TTempDir Dir;
    WriteWholeFile(Dir / "old.png", "old");
    for (const char *Name : {"new.png", "old.png", "new.ppm", "new.pgm"}) {
        // Files over 8 KiB cannot be written, as on a full disk.
        const TRunResult Run = RunRenderer({"--seed", "2", "--tiles", "20x20", "-o", Dir / Name}, {.FileSizeLimit = 8192});
        EXPECT_EQ(Run.ExitCode, 1) << Name;
        EXPECT_EQ(Run.Err, "paver-render: cannot write '" + Dir / Name + "': File too large\n");
        EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"old.png"}) << Name;
    }
    EXPECT_EQ(ReadWholeFile(Dir / "old.png"), "old");
}

// All three files of a render are guarded at once.
TEST(PaverRender, RemovesTheTemporaryFilesOfEveryMapWhenInterrupted)
{
    TTempDir Dir;
    TRenderProcess Render({"--seed", "3", "--tiles", "1000x1000", "-j", "1", "-o", Dir / "a.png", "--height", Dir / "h.png", "--normal",
        Dir / "n.png"});
    ASSERT_EQ(Dir.EntriesOnceThere(3).size(), 3u);
    Render.SendSignal(SIGTERM);
    const TRunResult Run = Render.Wait();
    EXPECT_EQ(Run.Signal, SIGTERM);
    EXPECT_TRUE(Dir.Entries().empty());
}

TEST(PaverRender, ErasesItsProgressBarWhenInterrupted)
{
    TTempDir Dir;
    const TTerminalRun Run = RunOnTerminal({"--seed", "3", "--tiles", "1000x1000", "-j", "1", "-o", Dir / "a.png"}, {.InterruptTheBar = true});
    ASSERT_TRUE(WIFSIGNALED(Run.Status)) << Run.Shown;
    EXPECT_EQ(WTERMSIG(Run.Status), SIGINT);
    ASSERT_NE(Run.Shown.find("%"), std::string::npos) << Run.Shown;
    // Whatever the terminal echoed of the interruption, the bar is erased last.
    EXPECT_TRUE(Run.Shown.ends_with("\r\033[K")) << testing::PrintToString(Run.Shown);
    EXPECT_TRUE(Dir.Entries().empty());
}

// A line that reaches a terminal's last column may wrap, and the next bar
// then draws on a new line.
TEST(PaverRender, FitsItsProgressBarToTheTerminal)
{
    // 30 columns from the start, and 100 made 30 while it runs.
    for (const TTerminal &Terminal : {TTerminal{30, true}, TTerminal{100, true, 30}}) {
        TTempDir Dir;
        const TTerminalRun Run = RunOnTerminal({"--seed", "3", "--tiles", "1000x1000", "-j", "1", "-o", Dir / "a.png"}, Terminal);
        // Interrupted once a bar showed; after a resize, once one fitted.
        ASSERT_TRUE(WIFSIGNALED(Run.Status)) << Terminal.Columns << " columns: " << testing::PrintToString(Run.Shown);
        const std::vector<std::string> Bars = BarsShown(Run.Shown);
        ASSERT_FALSE(Bars.empty());
        if (Terminal.ResizedTo != 0) {
            EXPECT_EQ(Bars.front().size(), 47u) << Bars.front();
        } else {
            for (const std::string &Bar : Bars)
                EXPECT_LT(Bar.size(), 30u) << Bar;
        }
        EXPECT_LT(Bars.back().size(), 30u) << Bars.back();
        EXPECT_TRUE(Dir.Entries().empty());
    }
}

TEST(PaverRender, RefusesToWriteAnImageToATerminal)
{
    for (const auto &[Output, Named] : {std::pair{"-", "standard output"}, {"/dev/stdout", "'/dev/stdout'"}, {"/dev/tty", "'/dev/tty'"}}) {
        const TTerminalRun Run = RunOnTerminal({"--seed", "1", "--tiles", "1x1", "-o", Output, "--format", "ppm"});
        ASSERT_TRUE(WIFEXITED(Run.Status));
        EXPECT_EQ(WEXITSTATUS(Run.Status), 1);
        EXPECT_EQ(Run.Shown, "paver-render: " + std::string(Named) + " is a terminal, which cannot show an image; redirect it or name a file\r\n");
    }
}

} // namespace
