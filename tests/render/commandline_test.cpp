// Runs the paver-render program itself, on every system.

#include "platform/runtime/extended.h"
#include "platform/runtime/random.h"
#include "tests/render/rendererrun.h"
#include "tests/support/casename.h"
#include "tests/support/images.h"
#include "tests/support/sha256.h"
#include "tests/support/tempdir.h"
#include "tiles/pavementgenerator.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Seeds the shared random generator and runs one generation, which gives the first pavement of
// that seed for comparison.
TImage GeneratedPavement(std::uint32_t Seed)
{
    SetRandSeed(Seed);
    TPavementGenerator Generator;
    Generator.GeneratePavement();
    return ImageOf(*Generator.PavBmp);
}

struct TBadRun {
    // Option is the text that the error line must start with after "paver-render: ".
    std::vector<std::string> Args; // "@" stands for the test's folder
    std::string Option;
};

// testing::PrintToString picks this overload, and the table's case names are built from it, each
// argument single-quoted.
void PrintTo(const TBadRun &Run, std::ostream *Stream)
{
    for (const std::string &Arg : Run.Args)
        *Stream << " '" << Arg << "'";
}

class BadCommandLineRun : public testing::TestWithParam<TBadRun> {};

// Each bad command line must exit with 2 and print one line that names the option and points to
// --help. It must write nothing on standard output and leave the folder empty.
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
    // With exactly one newline, which is checked below to be the last character, the error is a
    // single line.
    EXPECT_EQ(std::count(Run.Err.begin(), Run.Err.end(), '\n'), 1) << Run.Err;
    EXPECT_TRUE(Run.Err.ends_with('\n'));
    EXPECT_TRUE(Run.Out.empty());
    EXPECT_TRUE(Dir.Entries().empty());
}

// Each row holds the arguments and the expected start of the error. "--colour" is reported as
// unknown, while a bad value or a missing value of a known option names that option.
INSTANTIATE_TEST_SUITE_P(Table, BadCommandLineRun,
    testing::Values(TBadRun{{"--seed", "-1", "-o", "@/a.png"}, "--seed"},
        TBadRun{{"--seed", "seven", "-o", "@/a.png"}, "--seed"},
        TBadRun{{"--tiles", "0x4", "-o", "@/a.png"}, "--tiles"},
        TBadRun{{"--tiles", "4by4", "-o", "@/a.png"}, "--tiles"},
        TBadRun{{"--size", "2048x2000", "-o", "@/a.png"}, "--size and --tiles"},
        TBadRun{{"--size", "512x512", "--tile-size", "51", "-o", "@/a.png"}, "--size and --tile-size"},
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
        TBadRun{{"--tiles", "1x1", "--tile-size", "1000000000", "-o", "@/a.png"}, "--tiles and --tile-size"},
        // One file under two names would keep only the last map written.
        TBadRun{{"--seed", "7", "-o", "@/e.png", "--height", "@/e.png"}, "--output and --height"},
        TBadRun{{"-o", "@/s.png", "--height", "@/./s.png", "--normal", "@/s.png"}, "--output and --height"},
        TBadRun{{"-o", "@/.png"}, "--output: '"}),
    NamedBy<TBadRun>([](const TBadRun &Run) { return testing::PrintToString(Run); }));

TEST(PaverRender, PrintsHelpAndVersionOnStandardOutput)
{
    // Help goes to standard output with status 0 and nothing on standard error.
    const TRunResult Help = RunRenderer({"--help"});
    EXPECT_EQ(Help.ExitCode, 0);
    EXPECT_TRUE(Help.Out.starts_with("Usage: paver-render")) << Help.Out;
    EXPECT_TRUE(Help.Err.empty());

    const TRunResult Version = RunRenderer({"--version"});
    EXPECT_EQ(Version.ExitCode, 0);
    EXPECT_TRUE(Version.Out.starts_with("paver-render ")) << Version.Out;
    // The last line of the version text names the extended arithmetic that ExtendedIsSoftware
    // selects.
    const std::string Arithmetic = ExtendedIsSoftware ? "software" : "x87";
    EXPECT_TRUE(Version.Out.ends_with("\nextended arithmetic: " + Arithmetic + "\n")) << Version.Out;
}

TEST(PaverRender, WritesThePavementOfTheGeneratorForTenByTenTiles)
{
    // With only a seed, the decoded output of "-o -" must match the generator's first pavement for
    // that seed.
    const TRunResult Run = RunRenderer({"--seed", "31337", "-o", "-"});
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(Run.Err, "");
    EXPECT_EQ(ParsePnm(Run.Out), GeneratedPavement(31337));
}

// The window's pavement after clicks: the generator's later pavements.
TEST(PaverRender, WritesTheGeneratorsLaterPavementsOfASeed)
{
    // One generator, seeded once, is advanced by one pavement per pass. Each renderer run is a new
    // process asked for --pavement with the pass number.
    SetRandSeed(4242);
    TPavementGenerator Generator;
    for (int Pavement = 1; Pavement <= 3; ++Pavement) {
        Generator.GeneratePavement();
        const TRunResult Run = RunRenderer({"--seed", "4242", "--pavement", std::to_string(Pavement), "-o", "-"});
        EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
        EXPECT_EQ(ParsePnm(Run.Out), ImageOf(*Generator.PavBmp)) << "pavement " << Pavement;
    }
}

// Users keep seeds: this file must never change, whatever the thread count.
TEST(PaverRender, WritesTheStoredPavementOfASeed)
{
    // One thread and three threads must give the same bytes, matched against a fixed SHA-256
    // digest.
    for (const char *Threads : {"1", "3"}) {
        const TRunResult Run = RunRenderer({"--seed", "7", "--tiles", "37x23", "--format", "ppm", "-j", Threads, "-o", "-"});
        EXPECT_EQ(Run.ExitCode, 0);
        TSha256 Hash;
        // Hashes the raw bytes of the string as unsigned bytes.
        Hash.Add({reinterpret_cast<const std::uint8_t *>(Run.Out.data()), Run.Out.size()});
        EXPECT_EQ(Hash.HexDigest(), "f45056f8c3d94642abef8702fd2b858dd137d97caeeb476bd8e13dd36c725fb2") << Threads << " threads";
    }
}

// The same pavement at other tile sizes; at 30 pixels, today's bytes.
TEST(PaverRender, WritesThePavementAtAnyTileSize)
{
    // Each tile size is compared by decoded image with ReferencePavement at that size.
    for (const char *Size : {"1", "13", "45"}) {
        const TRunResult Run = RunRenderer({"--seed", "5", "--tiles", "3x2", "--tile-size", Size, "-o", "-"});
        EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
        EXPECT_EQ(ParsePnm(Run.Out), ReferencePavement(5, 3, 2, std::stoi(Size))) << Size << " pixels";
    }
    // An explicit 30-pixel tile must hash the same as the ppm run at the default size in
    // WritesTheStoredPavementOfASeed.
    const TRunResult Native = RunRenderer({"--seed", "7", "--tiles", "37x23", "--tile-size", "30", "-o", "-"});
    TSha256 Hash;
    Hash.Add({reinterpret_cast<const std::uint8_t *>(Native.Out.data()), Native.Out.size()});
    EXPECT_EQ(Hash.HexDigest(), "f45056f8c3d94642abef8702fd2b858dd137d97caeeb476bd8e13dd36c725fb2");
}

// Users keep seeds at other sizes too: a PGM of 4 x 2 tiles of 333 pixels,
// whose bands are parts of a row of tiles.
TEST(PaverRender, WritesTheStoredPavementOfASeedAtAnotherTileSize)
{
    // A 4 x 2 grid of 333-pixel tiles makes a 1332 x 666 image. Both its hash and its decoded
    // image are checked.
    const TRunResult Run = RunRenderer({"--seed", "11", "--tiles", "4x2", "--tile-size", "333", "--format", "pgm", "-o", "-"});
    EXPECT_EQ(Run.ExitCode, 0);
    TSha256 Hash;
    Hash.Add({reinterpret_cast<const std::uint8_t *>(Run.Out.data()), Run.Out.size()});
    EXPECT_EQ(Hash.HexDigest(), "1c65b90e53338aeb83ab799fde8e78aae5e69847c906df7dff8e55b234bc2523");
    EXPECT_EQ(ParsePnm(Run.Out), ReferencePavement(11, 4, 2, 333));
}

TEST(PaverRender, PrintsTheClockSeedThatRendersTheSamePavementAgain)
{
    // Without --seed, the renderer picks one from the clock and prints "seed: N" on standard
    // error.
    const TRunResult First = RunRenderer({"-o", "-", "--tiles", "3x2"});
    ASSERT_EQ(First.ExitCode, 0);
    ASSERT_TRUE(First.Err.starts_with("seed: ") && First.Err.ends_with('\n')) << First.Err;
    // Strips the 6 characters of "seed: " and the final newline. For "seed: 42\n", of size 9,
    // substr(6, 2) gives "42".
    const std::string Seed = First.Err.substr(6, First.Err.size() - 7);
    // Given the seed, the second run must print nothing and produce the same bytes, here with one
    // thread.
    const TRunResult Again = RunRenderer({"--seed", Seed, "-o", "-", "--tiles", "3x2", "-j", "1"});
    EXPECT_EQ(Again.ExitCode, 0);
    EXPECT_EQ(Again.Err, "");
    EXPECT_EQ(Again.Out, First.Out);
    EXPECT_EQ(ParsePnm(Again.Out), ReferencePavement(static_cast<std::uint32_t>(std::stoul(Seed)), 3, 2));
}

struct TPngRun {
    std::vector<std::string> Options;
    // Stored is the sample layout that the written PNG must declare.
    TPngSamples Stored;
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
        // Only a.png remains, so no temporary file is left behind.
        EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"a.png"});
        const std::string Bytes = ReadWholeFile(Dir / "a.png");
        // FirstBytes is empty only on the first pass, which alone is decoded. Later passes must
        // match its bytes.
        if (!FirstBytes.empty()) {
            EXPECT_TRUE(Bytes == FirstBytes) << "-j " << Threads << " changes the bytes";
            continue;
        }
        FirstBytes = Bytes;
        const TPngFile Png = ReadPng(Dir / "a.png");
        EXPECT_EQ(Png.Stored, GetParam().Stored);
        EXPECT_TRUE(Png.Image == Pavement);
    }

    // The same bytes on standard output.
    std::vector<std::string> Args{"--seed", "4000000000", "--tiles", "40x20", "--format", "png", "-o", "-"};
    Args.insert(Args.end(), GetParam().Options.begin(), GetParam().Options.end());
    const TRunResult Piped = RunRenderer(Args);
    EXPECT_EQ(Piped.ExitCode, 0);
    EXPECT_TRUE(Piped.Out == FirstBytes);
}

// The rows cover grey, rgb and indexed samples at each compression level, in both the "--opt
// value" and "--opt=value" forms. Grey is the default.
INSTANTIATE_TEST_SUITE_P(Table, PngRun,
    testing::Values(TPngRun{{}, TPngSamples::Grey}, TPngRun{{"--compression", "fast"}, TPngSamples::Grey},
        TPngRun{{"--compression=best", "--color", "grey"}, TPngSamples::Grey}, TPngRun{{"--color", "rgb"}, TPngSamples::Rgb},
        TPngRun{{"--color", "rgb", "--compression", "fast"}, TPngSamples::Rgb},
        TPngRun{{"--color=rgb", "--compression", "best"}, TPngSamples::Rgb}, TPngRun{{"--color", "indexed"}, TPngSamples::Indexed},
        TPngRun{{"--color", "indexed", "--compression", "fast"}, TPngSamples::Indexed},
        TPngRun{{"--color", "indexed", "--compression", "best"}, TPngSamples::Indexed}),
    NamedBy<TPngRun>([](const TPngRun &Run) { return Run.Options.empty() ? std::string("Defaults") : testing::PrintToString(Run); }));

TEST(PaverRender, WritesAPgmOfThePavement)
{
    TTempDir Dir;
    // 7 x 3 tiles of 30 pixels give the 210 x 90 in the expected P5 header with a maximum value of
    // 255.
    const TRunResult Run = RunRenderer({"--seed", "99", "--tiles", "7x3", "-o", Dir / "a.pgm"});
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    const std::string Pgm = ReadWholeFile(Dir / "a.pgm");
    EXPECT_TRUE(Pgm.starts_with("P5\n210 90\n255\n"));
    EXPECT_EQ(ParsePnm(Pgm), ReferencePavement(99, 7, 3));

    // The same PGM written to standard output must match the file byte for byte.
    const TRunResult Piped = RunRenderer({"--seed", "99", "--tiles", "7x3", "--format", "pgm", "-o", "-"});
    EXPECT_EQ(Piped.ExitCode, 0);
    EXPECT_EQ(Piped.Out, Pgm);
}

} // namespace
