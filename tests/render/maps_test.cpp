// The height and normal maps as paver-render writes them.
#include "platform/runtime/quotedtext.h"
#include "tests/render/definedheights.h"
#include "tests/render/definednormals.h"
#include "tests/render/rendererrun.h"
#ifdef PAVER_USE_OPENEXR
#include "tests/support/exrreader.h"
#endif
#include "tests/support/images.h"
#include "tests/support/sha256.h"
#include "tests/support/systemfacts.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t Seed = 5;
constexpr int Columns = 3, Rows = 2, TileSize = 13;
constexpr int Width = Columns * TileSize, Height = Rows * TileSize;

// A binary PGM of 16-bit samples, big-endian; empty when Content is not one.
std::vector<std::uint16_t> Pgm16Samples(const std::string &Content)
{
    const std::string Header = "P5\n" + std::to_string(Width) + " " + std::to_string(Height) + "\n65535\n";
    if (!Content.starts_with(Header) || Content.size() != Header.size() + std::size_t{Width * Height * 2})
        return {};
    std::vector<std::uint16_t> Samples;
    for (std::size_t At = Header.size(); At < Content.size(); At += 2)
        Samples.push_back(static_cast<std::uint16_t>(static_cast<std::uint8_t>(Content[At]) << 8 | static_cast<std::uint8_t>(Content[At + 1])));
    return Samples;
}

std::string Sha256Of(const std::string &Content)
{
    TSha256 Hash;
    Hash.Add({reinterpret_cast<const std::uint8_t *>(Content.data()), Content.size()});
    return Hash.HexDigest();
}

std::vector<std::string> Args(const TTempDir &Dir, std::vector<std::string> More)
{
    std::vector<std::string> All{"--seed", std::to_string(Seed), "--tiles", std::to_string(Columns) + "x" + std::to_string(Rows),
        "--tile-size", std::to_string(TileSize)};
    for (std::string &Arg : More)
        All.push_back(Arg.starts_with("@/") ? Dir / Arg.substr(2) : Arg);
    return All;
}

TEST(Maps, HoldTheDefinedHeightsAndNormals)
{
    const std::vector<double> Heights = DefinedHeights(Seed, Columns, Rows, TileSize);
    for (const bool DirectX : {false, true}) {
        TTempDir Dir;
        const TRunResult Run = RunRenderer(Args(Dir, {"--height", "@/h.pgm", "--normal", "@/n.ppm", "--relief", "37.5",
            "--normal-convention", DirectX ? "directx" : "opengl", "-j", "3"}));
        ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
        EXPECT_EQ(Pgm16Samples(ReadWholeFile(Dir / "h.pgm")), DefinedSamples(Heights));
        EXPECT_EQ(ParsePnm(ReadWholeFile(Dir / "n.ppm")), DefinedNormals(Heights, Width, TileSize, 37.5, DirectX)) << (DirectX ? "directx" : "opengl");
    }
}

#ifdef PAVER_USE_OPENEXR
// The floats nearest the defined heights, as OpenEXR reads them, and within
// the 16-bit map's rounding of its samples, with the float's own: half a
// step of a float below 1, 2^-25.
TEST(Maps, HoldTheDefinedHeightsAsFloatsInOpenExr)
{
    const std::vector<double> Heights = DefinedHeights(Seed, Columns, Rows, TileSize);
    TTempDir Dir;
    const TRunResult Run = RunRenderer(Args(Dir, {"--height", "@/h.exr", "-o", "@/a.png", "-j", "2"}));
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    ASSERT_EQ(RunRenderer(Args(Dir, {"--height", "@/h.png"})).ExitCode, 0);
    const TExrImage Floats = ReadExr(Dir / "h.exr");
    const std::vector<std::uint16_t> Samples = ReadPng16(Dir / "h.png").Samples;
    ASSERT_EQ(Floats.Width, Width);
    ASSERT_EQ(Floats.Height, Height);
    ASSERT_EQ(Floats.Samples.size(), Heights.size());
    ASSERT_EQ(Samples.size(), Heights.size());
    for (std::size_t Index = 0; Index < Heights.size(); ++Index) {
        EXPECT_EQ(Floats.Samples[Index], static_cast<float>(Heights[Index])) << Index;
        EXPECT_LE(std::abs(double{Floats.Samples[Index]} - Samples[Index] / 65535.0), 0.5 / 65535 + std::ldexp(1.0, -25)) << Index;
    }
}

#ifndef _WIN32
// OpenEXR fills in its index at the end, which a device cannot take: the
// render is refused before it starts, and leaves no file.
TEST(Maps, RefuseAnOpenExrFileThatCannotSeek)
{
    TTempDir Dir;
    std::filesystem::create_symlink("/dev/null", Dir / "h.exr");
    const TRunResult Run = RunRenderer(Args(Dir, {"-o", "@/a.png", "--height", "@/h.exr"}));
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_NE(Run.Err.find(QuotedText(Dir / "h.exr")), std::string::npos) << Run.Err;
    EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"h.exr"});
}
#endif
#endif

// One pass for all three: the same bytes as three runs of one each, for any
// thread count, and as PNG the same samples.
TEST(Maps, AreTheSameMadeTogetherOrApartInEveryFormat)
{
    TTempDir Dir;
    for (const char *Threads : {"1", "2"}) {
        const std::string Suffix = std::string(Threads) + ".png";
        const TRunResult Together = RunRenderer(Args(Dir, {"-o", "@/a" + Suffix, "--height", "@/h" + Suffix, "--normal", "@/n" + Suffix,
            "-j", Threads, "--tile-color", "1e90ff"}));
        ASSERT_EQ(Together.ExitCode, 0) << Together.Err;
    }
    for (const char *Map : {"a", "h", "n"})
        EXPECT_EQ(ReadWholeFile(Dir / (std::string(Map) + "1.png")), ReadWholeFile(Dir / (std::string(Map) + "2.png"))) << Map;
    ASSERT_EQ(RunRenderer(Args(Dir, {"--height", "@/h.pgm"})).ExitCode, 0);
    ASSERT_EQ(RunRenderer(Args(Dir, {"--normal", "@/n.ppm"})).ExitCode, 0);
    ASSERT_EQ(RunRenderer(Args(Dir, {"-o", "@/a.ppm", "--tile-color", "1e90ff"})).ExitCode, 0);
    EXPECT_EQ(ReadPng16(Dir / "h1.png").Samples, Pgm16Samples(ReadWholeFile(Dir / "h.pgm")));
    EXPECT_EQ(ReadPng(Dir / "n1.png").Image, ParsePnm(ReadWholeFile(Dir / "n.ppm")));
    EXPECT_EQ(ReadPng(Dir / "a1.png").Image, ParsePnm(ReadWholeFile(Dir / "a.ppm")));
}

// Users keep seeds: these maps must never change, and no variation is
// the variation's default.
TEST(Maps, AreStoredForTheirSeed)
{
    for (const std::vector<std::string> &Variation : {std::vector<std::string>{}, std::vector<std::string>{"--variation", "0"}}) {
        TTempDir Dir;
        std::vector<std::string> More{"--height", "@/h.pgm", "--normal", "@/n.ppm", "-o", "@/a.ppm", "--tile-color", "c87d32"};
        More.insert(More.end(), Variation.begin(), Variation.end());
        const TRunResult Run = RunRenderer(Args(Dir, More));
        ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
        EXPECT_EQ(Sha256Of(ReadWholeFile(Dir / "a.ppm")), "fc35fd58041aeb1be0fddc5621f28a3be76a38901eb8775207fec1149206ea9a");
        EXPECT_EQ(Sha256Of(ReadWholeFile(Dir / "h.pgm")), "510254e5d0faea6397dcb21b00755401e50722edd9d84164af2318efe34bcfed");
        EXPECT_EQ(Sha256Of(ReadWholeFile(Dir / "n.ppm")), "685fbbd9fca154dd1e9e825af36657338092ca2772c52137a06cd4f9bf679ec4");
    }
}

// A map that cannot be written is refused before the render, and leaves
// none of the others behind.
TEST(Maps, AreRefusedTogetherWhenOneCannotBeWritten)
{
    TTempDir Dir;
    const TRunResult Run = RunRenderer(Args(Dir, {"-o", "@/a.png", "--height", "@/h.png", "--normal", "@/missing/n.png"}));
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Err, "paver-render: cannot create " + QuotedText(Dir / "missing/n.png") + ": " + MissingFolderReason() + "\n");
    EXPECT_TRUE(Dir.Entries().empty());
}

} // namespace
