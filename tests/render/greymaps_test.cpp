// The roughness and ambient-occlusion maps as paver-render writes them,
// against their formulas in docs/maps.md computed here from the heights'
// definition, apart from the renderer.
#include "tests/render/definedgreymaps.h"
#include "tests/render/definedheights.h"
#include "tests/render/rendererrun.h"
#include "tests/support/casename.h"
#include "tests/support/images.h"
#include "tests/support/sha256.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t Seed = 11;

// A pavement of Columns x Rows tiles of TileSize pixels, and the thread count
// of its render.
struct TPavement {
    int Columns, Rows, TileSize;
    const char *Threads;

    int Width() const { return Columns * TileSize; }
    int Height() const { return Rows * TileSize; }
    std::vector<double> Heights() const { return DefinedHeights(Seed, Columns, Rows, TileSize); }
};

std::ostream &operator<<(std::ostream &Stream, const TPavement &Pavement)
{
    return Stream << Pavement.Columns << "x" << Pavement.Rows << " tiles of " << Pavement.TileSize << " on " << Pavement.Threads << " threads";
}

// Renders Pavement with More, each "@/NAME" a file NAME in Dir.
void Render(const TTempDir &Dir, const TPavement &Pavement, const std::vector<std::string> &More)
{
    std::vector<std::string> Args{"--seed", std::to_string(Seed), "--tiles", std::to_string(Pavement.Columns) + "x" + std::to_string(Pavement.Rows),
        "--tile-size", std::to_string(Pavement.TileSize), "-j", Pavement.Threads};
    for (const std::string &Arg : More)
        Args.push_back(Arg.starts_with("@/") ? Dir / Arg.substr(2) : Arg);
    const TRunResult Run = RunRenderer(Args);
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
}

TImage GreyImage(const TPavement &Pavement, const std::vector<std::uint8_t> &Grey)
{
    return RgbOfGrey(Pavement.Width(), Pavement.Height(), Grey.data());
}

struct TRoughnessCase {
    TPavement Pavement;
    const char *Roughness; // none: the default, 0.65
};

void PrintTo(const TRoughnessCase &Case, std::ostream *Stream)
{
    *Stream << Case.Pavement << ", roughness " << (Case.Roughness ? Case.Roughness : "by default");
}

class RoughnessMap : public testing::TestWithParam<TRoughnessCase> {};

TEST_P(RoughnessMap, RisesFromTheSurfaceRoughnessToOneAsTheHeightFalls)
{
    const TRoughnessCase &Case = GetParam();
    TTempDir Dir;
    std::vector<std::string> More{"--roughness", "@/r.pgm"};
    if (Case.Roughness)
        More.insert(More.end(), {"--surface-roughness", Case.Roughness});
    Render(Dir, Case.Pavement, More);
    const double Roughness = Case.Roughness ? std::stod(Case.Roughness) : 0.65;
    EXPECT_EQ(ParsePnm(ReadWholeFile(Dir / "r.pgm")), GreyImage(Case.Pavement, DefinedRoughness(Case.Pavement.Heights(), Roughness)));
}

INSTANTIATE_TEST_SUITE_P(Table, RoughnessMap,
    testing::Values(TRoughnessCase{{3, 2, 13, "1"}, nullptr}, TRoughnessCase{{3, 2, 13, "3"}, "0"}, TRoughnessCase{{2, 3, 40, "2"}, "1"},
        // At 0.5 the top of each tile is 127.5, a tie, and rounds to 128.
        TRoughnessCase{{2, 2, 64, "2"}, "0.5"}, TRoughnessCase{{1, 1, 7, "1"}, "0.3"}), PrintedCaseName<TRoughnessCase>);

struct TOcclusionCase {
    TPavement Pavement;
    const char *Relief;
};

void PrintTo(const TOcclusionCase &Case, std::ostream *Stream)
{
    *Stream << Case.Pavement << ", relief " << Case.Relief;
}

class OcclusionMap : public testing::TestWithParam<TOcclusionCase> {};

TEST_P(OcclusionMap, DarkensWhereTheSurfaceSinksBelowItsSurroundings)
{
    const TOcclusionCase &Case = GetParam();
    TTempDir Dir;
    Render(Dir, Case.Pavement, {"--occlusion", "@/o.pgm", "--relief", Case.Relief});
    EXPECT_EQ(ParsePnm(ReadWholeFile(Dir / "o.pgm")),
        GreyImage(Case.Pavement, DefinedOcclusion(Case.Pavement.Heights(), Case.Pavement.Width(), Case.Pavement.TileSize, std::stod(Case.Relief))));
}

INSTANTIATE_TEST_SUITE_P(Table, OcclusionMap,
    testing::Values(
        // A reach of one pixel, bands of a row of tiles each.
        TOcclusionCase{{3, 2, 13, "3"}, "2"},
        // 2.5 pixels round to 2; one column of tiles has one part.
        TOcclusionCase{{1, 3, 25, "2"}, "5"},
        TOcclusionCase{{2, 2, 40, "2"}, "37.5"},
        // Two pixels tall: the box is one row.
        TOcclusionCase{{3, 1, 2, "1"}, "100"},
        // A reach of 120 pixels, more than the bands' rows and the rows made
        // again at a time, on two parts of one tile each.
        TOcclusionCase{{2, 1, 1200, "2"}, "2"}), PrintedCaseName<TOcclusionCase>);

// No relief, no occlusion: every pixel white.
TEST(OcclusionMap, IsWhiteWithoutRelief)
{
    TTempDir Dir;
    const TPavement Pavement{3, 2, 30, "2"};
    Render(Dir, Pavement, {"--occlusion", "@/o.pgm", "--relief", "0"});
    EXPECT_EQ(ParsePnm(ReadWholeFile(Dir / "o.pgm")),
        GreyImage(Pavement, std::vector<std::uint8_t>(static_cast<std::size_t>(Pavement.Width() * Pavement.Height()), 255)));
}

// As PNG, read by libpng: 8-bit grey of the same samples, made with the other
// maps or alone, for any thread count.
TEST(GreyMaps, AreTheSameAsPngMadeWithTheOtherMapsForAnyThreadCount)
{
    TTempDir Dir;
    Render(Dir, {4, 3, 20, "1"}, {"--roughness", "@/r.pgm", "--occlusion", "@/o.pgm"});
    Render(Dir, {4, 3, 20, "3"},
        {"-o", "@/a.png", "--height", "@/h.png", "--normal", "@/n.png", "--roughness", "@/r.png", "--occlusion", "@/o.png", "--compression", "fast"});
    for (const char *Map : {"r", "o"}) {
        const TPngFile Png = ReadPng(Dir / (std::string(Map) + ".png"));
        EXPECT_EQ(Png.Stored, TPngSamples::Grey) << Map;
        EXPECT_EQ(Png.Image, ParsePnm(ReadWholeFile(Dir / (std::string(Map) + ".pgm")))) << Map;
    }
}

// Users keep seeds: these maps must never change. The hashes were taken from
// this run's files when the first case of each table above, the same
// pavement and options on other thread counts, matched the maps' formulas.
// No variation is the variation's default.
TEST(GreyMaps, AreStoredForTheirSeed)
{
    for (const std::vector<std::string> &Variation : {std::vector<std::string>{}, std::vector<std::string>{"--variation", "0"}}) {
        TTempDir Dir;
        std::vector<std::string> More{"--roughness", "@/r.pgm", "--occlusion", "@/o.pgm"};
        More.insert(More.end(), Variation.begin(), Variation.end());
        Render(Dir, {3, 2, 13, "2"}, More);
        for (const auto &[Map, Stored] : {std::pair{"r.pgm", "8a6393b763ee025bddf9e02c83f58623d307c5f27ea8849f9493fdf59ee16e7e"}, std::pair{"o.pgm", "d088247fb2c324d7c0c91026396de2a6f0e53bad39daed2eb4c509f189c88b19"}}) {
            const std::string Content = ReadWholeFile(Dir / Map);
            TSha256 Hash;
            Hash.Add({reinterpret_cast<const std::uint8_t *>(Content.data()), Content.size()});
            EXPECT_EQ(Hash.HexDigest(), Stored) << Map;
        }
    }
}

} // namespace
