// Tiles that differ (--variation): every map of a varied pavement against
// its definition in docs/maps.md, computed here apart from the renderer.
#include "render/renderrequest.h"
#include "tests/render/definedgreymaps.h"
#include "tests/render/definednormals.h"
#include "tests/render/definedvariation.h"
#include "tests/render/rendererrun.h"
#include "tests/support/casename.h"
#include "tests/support/images.h"
#include "tests/support/tempdir.h"
#include "tiles/pavementcolors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t Seed = 11;

struct TVariedCase {
    int Columns, Rows, TileSize;
    const char *Color;
    double Variation;
    const char *Threads;

    int Width() const { return Columns * TileSize; }
    int Height() const { return Rows * TileSize; }
};

void PrintTo(const TVariedCase &Case, std::ostream *Stream)
{
    *Stream << Case.Columns << "x" << Case.Rows << " tiles of " << Case.TileSize << ", " << Case.Color << ", V " << Case.Variation << ", -j "
            << Case.Threads;
}

TGraphicsColor ColorOf(const char *Hex)
{
    const unsigned long Value = std::stoul(Hex, nullptr, 16);
    return RGBToColor(static_cast<std::uint8_t>(Value >> 16), static_cast<std::uint8_t>(Value >> 8), static_cast<std::uint8_t>(Value));
}

// Renders the case with More, each "@/NAME" a file NAME in Dir.
TRunResult Render(const TTempDir &Dir, const TVariedCase &Case, const std::vector<std::string> &More)
{
    std::vector<std::string> Args{"--seed", std::to_string(Seed), "--tiles", std::to_string(Case.Columns) + "x" + std::to_string(Case.Rows),
        "--tile-size", std::to_string(Case.TileSize), "--tile-color", Case.Color, "--variation", std::to_string(Case.Variation), "-j",
        Case.Threads};
    for (const std::string &Arg : More)
        Args.push_back(Arg.starts_with("@/") ? Dir / Arg.substr(2) : Arg);
    return RunRenderer(Args);
}

class VariedMaps : public testing::TestWithParam<TVariedCase> {};

// The native size (its tile cache), other sizes (the sampled path), the
// most variation, one tile wrapping onto itself: the albedo is each tile of
// the plain painter brightened, and every map is made of the lowered
// heights, exact ties and all.
TEST_P(VariedMaps, AreOfTheDefinedTiles)
{
    const TVariedCase &Case = GetParam();
    TTempDir Dir;
    const TRunResult Run = Render(Dir, Case, {"-o", "@/a.ppm", "--height", "@/h.png", "--normal", "@/n.ppm", "--roughness", "@/r.pgm",
        "--occlusion", "@/o.pgm", "--relief", "3"});
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    const std::vector<double> Heights = DefinedVariedHeights(Seed, Case.Columns, Case.Rows, Case.TileSize, Case.Variation);
    EXPECT_EQ(ParsePnm(ReadWholeFile(Dir / "a.ppm")),
        DefinedVariedAlbedo(Seed, Case.Columns, Case.Rows, Case.TileSize, ColorOf(Case.Color), Case.Variation));
    EXPECT_EQ(ReadPng16(Dir / "h.png").Samples, DefinedSamples(Heights));
    EXPECT_EQ(ParsePnm(ReadWholeFile(Dir / "n.ppm")), DefinedNormals(Heights, Case.Width(), Case.TileSize, 3, false));
    EXPECT_EQ(ParsePnm(ReadWholeFile(Dir / "r.pgm")),
        RgbOfGrey(Case.Width(), Case.Height(), DefinedRoughness(Heights, DefaultSurfaceRoughness).data()));
    EXPECT_EQ(ParsePnm(ReadWholeFile(Dir / "o.pgm")),
        RgbOfGrey(Case.Width(), Case.Height(), DefinedOcclusion(Heights, Case.Width(), Case.TileSize, 3).data()));
}

INSTANTIATE_TEST_SUITE_P(Cases, VariedMaps,
    testing::Values(TVariedCase{3, 2, 30, "808080", 0.3, "2"}, TVariedCase{3, 2, 13, "b5651d", 0.3, "3"},
        TVariedCase{2, 3, 16, "808080", 1, "1"}, TVariedCase{4, 2, 45, "1e90ff", 0.05, "2"}, TVariedCase{1, 1, 7, "c87d32", 0.7, "1"}), PrintedCaseName<TVariedCase>);

// The grooves are drawn column by column, so a pavement one row high shares
// its first tiles with a wider one, and one column wide with a taller one:
// those tiles keep their variation.
TEST(Variation, IsKeptByTheTilesThatALargerPavementShares)
{
    for (const auto &[Small, Large] : {std::pair{TVariedCase{2, 1, 20, "808080", 0.5, "1"}, TVariedCase{5, 1, 20, "808080", 0.5, "2"}},
             std::pair{TVariedCase{1, 2, 20, "b5651d", 0.5, "1"}, TVariedCase{1, 4, 20, "b5651d", 0.5, "2"}}}) {
        TTempDir Dir;
        ASSERT_EQ(Render(Dir, Small, {"-o", "@/small.ppm", "--height", "@/small.png"}).ExitCode, 0);
        ASSERT_EQ(Render(Dir, Large, {"-o", "@/large.ppm", "--height", "@/large.png"}).ExitCode, 0);
        const TImage SmallAlbedo = ParsePnm(ReadWholeFile(Dir / "small.ppm")), LargeAlbedo = ParsePnm(ReadWholeFile(Dir / "large.ppm"));
        const std::vector<std::uint16_t> SmallHeights = ReadPng16(Dir / "small.png").Samples, LargeHeights = ReadPng16(Dir / "large.png").Samples;
        for (int Y = 0; Y < Small.Height(); ++Y)
            for (int X = 0; X < Small.Width(); ++X) {
                const auto SmallAt = static_cast<std::size_t>(Y * Small.Width() + X), LargeAt = static_cast<std::size_t>(Y * Large.Width() + X);
                ASSERT_EQ(SmallHeights[SmallAt], LargeHeights[LargeAt]) << X << ", " << Y;
                for (std::size_t Channel = 0; Channel < 3; ++Channel)
                    ASSERT_EQ(SmallAlbedo.Pixels[SmallAt * 3 + Channel], LargeAlbedo.Pixels[LargeAt * 3 + Channel]) << X << ", " << Y;
            }
    }
}

// A seed from the clock is the variation's seed too: the pavement is the
// one of the seed it prints.
TEST(Variation, FollowsTheSeedFromTheClock)
{
    TTempDir Dir;
    const TRunResult Clocked = RunRenderer({"--tiles", "3x2", "--variation", "0.4", "--height", Dir / "clocked.png", "-o", Dir / "clocked.ppm"});
    ASSERT_EQ(Clocked.ExitCode, 0) << Clocked.Err;
    ASSERT_TRUE(Clocked.Err.starts_with("seed: ")) << Clocked.Err;
    const std::string Seeded = std::to_string(std::stoul(Clocked.Err.substr(6)));
    ASSERT_EQ(RunRenderer({"--seed", Seeded, "--tiles", "3x2", "--variation", "0.4", "--height", Dir / "seeded.png", "-o", Dir / "seeded.ppm"})
                  .ExitCode,
        0);
    EXPECT_EQ(ReadWholeFile(Dir / "clocked.ppm"), ReadWholeFile(Dir / "seeded.ppm"));
    EXPECT_EQ(ReadWholeFile(Dir / "clocked.png"), ReadWholeFile(Dir / "seeded.png"));
}

struct TStoredCase {
    TVariedCase Pavement;
    TPngSamples Stored;
};

void PrintTo(const TStoredCase &Case, std::ostream *Stream)
{
    PrintTo(Case.Pavement, Stream);
}

class VariedAlbedoPng : public testing::TestWithParam<TStoredCase> {};

// A grey stays a grey; coloured tiles are indexed while their varied colours
// fit a palette, as a slight variation's do, else stored as RGB; the pixels
// are the PPM's, and every colour is among the pavement's.
TEST_P(VariedAlbedoPng, StoresWhatFits)
{
    const TStoredCase &Case = GetParam();
    TTempDir Dir;
    ASSERT_EQ(Render(Dir, Case.Pavement, {"-o", "@/a.png"}).ExitCode, 0);
    ASSERT_EQ(Render(Dir, Case.Pavement, {"-o", "@/a.ppm"}).ExitCode, 0);
    const TPngFile Png = ReadPng(Dir / "a.png");
    EXPECT_EQ(Png.Stored, Case.Stored);
    EXPECT_EQ(Png.Image, ParsePnm(ReadWholeFile(Dir / "a.ppm")));
    const std::vector<TGraphicsColor> Colors = PavementColors(ColorOf(Case.Pavement.Color), Case.Pavement.Variation);
    EXPECT_EQ(Colors.size() <= 256, Case.Stored != TPngSamples::Rgb);
    for (std::size_t Pixel = 0; Pixel < Png.Image.Pixels.size(); Pixel += 3) {
        const TGraphicsColor Color = RGBToColor(Png.Image.Pixels[Pixel], Png.Image.Pixels[Pixel + 1], Png.Image.Pixels[Pixel + 2]);
        ASSERT_NE(std::ranges::find(Colors, Color), Colors.end()) << Pixel / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VariedAlbedoPng,
    testing::Values(TStoredCase{{4, 3, 30, "808080", 0.3, "2"}, TPngSamples::Grey}, TStoredCase{{4, 3, 30, "b5651d", 0.3, "2"}, TPngSamples::Rgb},
        TStoredCase{{4, 3, 17, "1e90ff", 0.002, "2"}, TPngSamples::Indexed}), PrintedCaseName<TStoredCase>);

// A palette asked for that the varied colours do not fit is refused, and
// says why.
TEST(Variation, RefusesAPaletteThatItsColoursDoNotFit)
{
    TTempDir Dir;
    const TRunResult Run = Render(Dir, {4, 3, 30, "b5651d", 0.3, "1"}, {"-o", "@/a.png", "--color", "indexed"});
    EXPECT_EQ(Run.ExitCode, 2);
    EXPECT_NE(Run.Err.find("--color: 'indexed' does not fit the tile colour b5651d with --variation, whose pavement has "), std::string::npos)
        << Run.Err;
    EXPECT_TRUE(Dir.Entries().empty());
}

} // namespace
