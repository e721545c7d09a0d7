// Any image size: a pavement over W x H pixels, its tiles square and not
// always whole, against the definition computed apart from the renderer
// (definedsampling.h), and a whole size against the tile size.
#include "render/bandrenderer.h"
#include "render/imagesize.h"
#include "render/rendermemory.h"
#include "render/requestcheck.h"
#include "tests/render/definedgreymaps.h"
#include "tests/render/definedheights.h"
#include "tests/render/definednormals.h"
#include "tests/render/definedvariation.h"
#include "tests/render/rendererrun.h"
#include "tests/support/casename.h"
#include "tests/support/images.h"
#include "tests/support/tempdir.h"
#include "tiles/tileengine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t Seed = 23;

// Columns x Rows tiles over Width x Height pixels, rendered on Threads.
struct TSized {
    int Columns, Rows, Width, Height, Threads;
};

void PrintTo(const TSized &Case, std::ostream *Stream)
{
    *Stream << Case.Columns << "x" << Case.Rows << " tiles in " << Case.Width << "x" << Case.Height << " on " << Case.Threads;
}

// Odd sizes and primes, one tile, a pixel a tile, fewer pixels than tiles,
// tall tiles of 250.5 pixels in bands of a few rows shared by rows, and
// 40.9 pixels a tile shared by columns.
const std::vector<TSized> SizedCases{{10, 10, 97, 97, 3}, {7, 7, 101, 101, 2}, {1, 1, 5, 5, 1}, {13, 2, 13, 2, 2}, {10, 10, 7, 7, 2},
    {6, 4, 3, 2, 3}, {6, 4, 9, 6, 1}, {4, 2, 1002, 501, 4}, {10, 10, 409, 409, 3}};

class PavementOfSize : public testing::TestWithParam<TSized> {};

TEST_P(PavementOfSize, IsTheDefinedOneInBands)
{
    const TSized &Case = GetParam();
    TRandomGenerator Generator(Seed);
    const TTileGrid Grid = TTileGrid::Draw(Generator, Case.Columns, Case.Rows);
    for (const TGraphicsColor Color : {PrimaryColor, RGBToColor(200, 125, 50)}) {
        TTileEngine Engine(TTileScale(Case.Width, Case.Columns), Color);
        TImage Image{Case.Width, Case.Height, {}};
        TThreadPool Pool(Case.Threads);
        RenderBands(Grid, Engine, Pool, {}, [&](const TBand &Band) {
            EXPECT_EQ(Band.FirstRow * Case.Width * 3, static_cast<std::int64_t>(Image.Pixels.size()));
            EXPECT_EQ(Band.Pixels.size(), static_cast<std::size_t>(Band.Rows) * static_cast<std::size_t>(Case.Width) * 3);
            Image.Pixels.insert(Image.Pixels.end(), Band.Pixels.begin(), Band.Pixels.end());
        });
        EXPECT_EQ(Image, DefinedAlbedoOfSize(Seed, Case.Columns, Case.Rows, Case.Width, Case.Height, Color)) << std::hex << Color;
    }
}

std::vector<std::string> Arguments(const TTempDir &Dir, const std::vector<std::string> &Look, const std::vector<std::string> &Files)
{
    std::vector<std::string> Args{"--seed", std::to_string(Seed)};
    Args.insert(Args.end(), Look.begin(), Look.end());
    for (const std::string &File : Files)
        Args.push_back(File.starts_with("@/") ? Dir / File.substr(2) : File);
    return Args;
}

const std::vector<std::string> EveryMap{"-o", "@/a.png", "--height", "@/h.png", "--normal", "@/n.png", "--roughness", "@/r.png",
    "--occlusion", "@/o.png"};

TEST_P(PavementOfSize, GivesEveryDefinedMap)
{
    const TSized &Case = GetParam();
    constexpr double Relief = 5;
    TTempDir Dir;
    const TRunResult Run = RunRenderer(Arguments(Dir, {"--tiles", std::to_string(Case.Columns) + "x" + std::to_string(Case.Rows), "--size",
        std::to_string(Case.Width) + "x" + std::to_string(Case.Height), "--relief", "5", "-j", std::to_string(Case.Threads)}, EveryMap));
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    const std::vector<double> Heights = DefinedHeightsOfSize(Seed, Case.Columns, Case.Rows, Case.Width, Case.Height);
    const auto Grey = [&Case](const std::vector<std::uint8_t> &Samples) { return RgbOfGrey(Case.Width, Case.Height, Samples.data()); };
    EXPECT_EQ(ReadPng(Dir / "a.png").Image, DefinedAlbedoOfSize(Seed, Case.Columns, Case.Rows, Case.Width, Case.Height));
    EXPECT_EQ(ReadPng16(Dir / "h.png").Samples, DefinedSamples(Heights));
    EXPECT_EQ(ReadPng(Dir / "n.png").Image, DefinedNormals(Heights, Case.Width, static_cast<double>(Case.Width) / Case.Columns, Relief, false));
    EXPECT_EQ(ReadPng(Dir / "r.png").Image, Grey(DefinedRoughness(Heights, 0.65)));
    EXPECT_EQ(ReadPng(Dir / "o.png").Image,
        Grey(DefinedOcclusion(Heights, Case.Width, static_cast<double>(Case.Width) / Case.Columns, Relief)));
}

INSTANTIATE_TEST_SUITE_P(Table, PavementOfSize, testing::ValuesIn(SizedCases), PrintedCaseName<TSized>);

// A material at an image size: its images are the loose maps at that size,
// its plane its tiles of 30 cm whatever their pixels, 10 x 10 tiles 3 m a
// side about its centre (1.5 as a float); the grey albedo indexed, as a
// material's base colour always is.
TEST(MaterialOfSize, HoldsTheMapsOfThatSize)
{
    TTempDir Dir;
    const TRunResult Run = RunRenderer(
        Arguments(Dir, {"--size", "97x97"}, {"--material", "@/m.gltf", "-o", "@/a.png", "--color", "indexed", "--normal", "@/n.png"}));
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(ReadWholeFile(Dir / "m_Color.png"), ReadWholeFile(Dir / "a.png"));
    EXPECT_EQ(ReadWholeFile(Dir / "m_NormalGL.png"), ReadWholeFile(Dir / "n.png"));
    EXPECT_EQ(ReadPng(Dir / "m_ORM.png").Image.Width, 97);
    const std::string Json = ReadWholeFile(Dir / "m.gltf");
    EXPECT_NE(Json.find(R"("min":[-1.5,0,-1.5],"max":[1.5,0,1.5])"), std::string::npos) << Json;
}

// Varied tiles at an image size: each pixel brightened and its height
// lowered by its own tile's draws, as the definition of the variation says.
TEST(VariedPavementOfSize, GivesEveryDefinedMap)
{
    constexpr double Variation = 0.3, Relief = 3;
    for (const TSized &Case : {TSized{10, 10, 97, 97, 3}, TSized{6, 4, 9, 6, 1}, TSized{4, 2, 402, 201, 2}}) {
        TTempDir Dir;
        const TRunResult Run = RunRenderer(Arguments(Dir, {"--tiles", std::to_string(Case.Columns) + "x" + std::to_string(Case.Rows), "--size",
            std::to_string(Case.Width) + "x" + std::to_string(Case.Height), "--variation", "0.3", "--relief", "3", "--tile-color", "c87d32",
            "--color", "rgb", "-j", std::to_string(Case.Threads)}, EveryMap));
        ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
        const std::vector<TDefinedPixel> Pixels = DefinedPixels(Seed, Case.Columns, Case.Rows, Case.Width, Case.Height);
        std::vector<double> Heights = DefinedHeightsOfSize(Seed, Case.Columns, Case.Rows, Case.Width, Case.Height);
        TImage Albedo = DefinedAlbedoOfSize(Seed, Case.Columns, Case.Rows, Case.Width, Case.Height, RGBToColor(0xc8, 0x7d, 0x32));
        for (std::size_t Pixel = 0; Pixel < Pixels.size(); ++Pixel) {
            const TDefinedDraws Draws = DefinedDraws(Seed, 1, Pixels[Pixel].Column, Pixels[Pixel].Row);
            Heights[Pixel] *= 1 - Variation * Draws.Depth;
            for (std::size_t Channel = 0; Channel < 3; ++Channel)
                Albedo.Pixels[3 * Pixel + Channel] = DefinedBrightened(Albedo.Pixels[3 * Pixel + Channel], Variation, Draws.Brightness);
        }
        const auto Grey = [&Case](const std::vector<std::uint8_t> &Samples) { return RgbOfGrey(Case.Width, Case.Height, Samples.data()); };
        const double PixelsPerTile = static_cast<double>(Case.Width) / Case.Columns;
        EXPECT_EQ(ReadPng(Dir / "a.png").Image, Albedo);
        EXPECT_EQ(ReadPng16(Dir / "h.png").Samples, DefinedSamples(Heights));
        EXPECT_EQ(ReadPng(Dir / "n.png").Image, DefinedNormals(Heights, Case.Width, PixelsPerTile, Relief, false));
        EXPECT_EQ(ReadPng(Dir / "r.png").Image, Grey(DefinedRoughness(Heights, 0.65)));
        EXPECT_EQ(ReadPng(Dir / "o.png").Image, Grey(DefinedOcclusion(Heights, Case.Width, PixelsPerTile, Relief)));
    }
}

// Where W = C N the size is --tile-size N, every file byte for byte, the
// material's too: at the native size's cache, at others, at one pixel, in
// colour, varied.
TEST(WholeImageSize, GivesTheTileSizesFiles)
{
    struct Case {
        int Columns, Rows, TileSize;
        const char *Color;
        const char *Variation = "0";
    };
    for (const Case &C : {Case{10, 10, 30, "808080"}, Case{3, 2, 43, "808080"}, Case{4, 4, 1, "808080"}, Case{2, 2, 256, "808080"},
             Case{5, 3, 30, "c87d32"}, Case{2, 3, 45, "c87d32"}, Case{4, 3, 30, "808080", "0.3"}, Case{3, 3, 37, "1e90ff", "0.5"}}) {
        const std::string Tiles = std::to_string(C.Columns) + "x" + std::to_string(C.Rows);
        const std::string Size = std::to_string(C.Columns * C.TileSize) + "x" + std::to_string(C.Rows * C.TileSize);
        TTempDir BySize, ByTileSize;
        std::vector<std::string> Files = EveryMap;
        Files.insert(Files.end(), {"--material", "@/m.gltf"});
        ASSERT_EQ(RunRenderer(Arguments(BySize, {"--tiles", Tiles, "--size", Size, "--tile-color", C.Color, "--variation", C.Variation, "-j", "3"},
                      Files)).ExitCode, 0);
        ASSERT_EQ(RunRenderer(Arguments(ByTileSize, {"--tiles", Tiles, "--tile-size", std::to_string(C.TileSize), "--tile-color", C.Color,
                      "--variation", C.Variation}, Files)).ExitCode, 0);
        // The five maps and the material's glTF and its four images.
        ASSERT_EQ(BySize.Entries().size(), 10u);
        EXPECT_EQ(BySize.Entries(), ByTileSize.Entries());
        for (const std::string &File : BySize.Entries()) {
            const std::string Bytes = ReadWholeFile(BySize / File);
            EXPECT_FALSE(Bytes.empty());
            EXPECT_TRUE(Bytes == ReadWholeFile(ByTileSize / File)) << File << " of " << Tiles << " in " << Size << ", " << C.Color << ", varied "
                                                                   << C.Variation;
        }
    }
}

TEST(SizesNear, AreTheMultiplesOfTheTilesShapeAroundTheWantedSize)
{
    struct Case {
        TImageSize Wanted;
        int Columns, Rows;
        std::vector<TImageSize> Expected;
    };
    // Worked by hand: 3x2 tiles fit k (3, 2), and 100x100 lies nearest
    // k = 500 / 13 = 38.5; 6x4 tiles fit the same; 10x10 tiles any square.
    for (const Case &C : {Case{{512, 512}, 10, 10, {{512, 512}}}, Case{{2048, 2000}, 10, 10, {{2024, 2024}, {2025, 2025}}},
             Case{{100, 100}, 3, 2, {{114, 76}, {117, 78}}}, Case{{100, 100}, 6, 4, {{114, 76}, {117, 78}}}, Case{{1, 1}, 1, 2, {{1, 2}}},
             Case{{9, 6}, 6, 4, {{9, 6}}}, Case{{2147483647, 1}, 1, 1, {{1073741824, 1073741824}, {1073741825, 1073741825}}},
             Case{{2147483647, 2147483647}, 2, 1, {{2147483646, 1073741823}}}}) {
        EXPECT_EQ(SizesNear(C.Wanted, C.Columns, C.Rows, MaxImageSide), C.Expected) << C.Wanted.Width << "x" << C.Wanted.Height;
        for (const TImageSize &Size : C.Expected)
            EXPECT_TRUE(FitsTiles(Size, C.Columns, C.Rows));
    }
    EXPECT_FALSE(FitsTiles({0, 0}, 10, 10));
    EXPECT_FALSE(FitsTiles({4096, 4095}, 10, 10));
}

// Worked by hand: 2048x1024 is 1024 (2, 1), whose multiples nearest 10
// columns and 10 rows are 5 (2, 1) and 10 (2, 1); 2048x2000 is 16 (128,
// 125), whose least multiple is 160 times the tiles of 10x10.
TEST(TilesFitting, AreTheMultiplesOfTheSizesShapeNearestTheColumnsOrTheRows)
{
    using TTiles = std::vector<std::pair<int, int>>;
    EXPECT_EQ(TilesFitting({2048, 1024}, 10, 10), (TTiles{{10, 5}, {20, 10}}));
    EXPECT_EQ(TilesFitting({900, 300}, 6, 4), (TTiles{{6, 2}, {12, 4}}));
    EXPECT_EQ(TilesFitting({100, 100}, 3, 2), (TTiles{{2, 2}, {3, 3}}));
    EXPECT_EQ(TilesFitting({1, 1}, 1, 2), (TTiles{{1, 1}, {2, 2}}));
    EXPECT_EQ(TilesFitting({200, 100}, 5, 3), (TTiles{{6, 3}}));
    EXPECT_EQ(TilesFitting({512, 512}, 10, 10), (TTiles{{10, 10}}));
    EXPECT_EQ(TilesFitting({2048, 2000}, 10, 10), TTiles{});
    EXPECT_EQ(TilesFitting({2147483647, 2147483646}, 1, 1), TTiles{});
}

TEST(RequestOfSize, IsCheckedForItsTilesAndCountsTheMemoryOfItsWidth)
{
#ifdef _WIN32
    const std::string NullDevice = "NUL";
#else
    const std::string NullDevice = "/dev/null";
#endif
    const TMachine Machine{2, std::uint64_t{1} << 40};
    TRenderRequest Request;
    Request.Outputs.push_back({TMapKind::Normal, NullDevice, TImageFormat::Png, TImageColor::Rgb});
    Request.Pavement.ImageSize = TImageSize{4096, 4000};
    ASSERT_TRUE(CheckRequest(Request, Machine));
    EXPECT_EQ(CheckRequest(Request, Machine)->Rule, TRequestRule::SizeNotFittingTiles);
    Request.Pavement.ImageSize = TImageSize{4096, 4096};
    EXPECT_FALSE(CheckRequest(Request, Machine));
    EXPECT_EQ(Request.Width(), 4096);
    EXPECT_EQ(Request.Height(), 4096);
    // The need of a whole size is the tile size's.
    Request.Pavement.Columns = Request.Pavement.Rows = 16;
    TRenderRequest ByTileSize = Request;
    ByTileSize.Pavement.ImageSize.reset();
    ByTileSize.Pavement.TileSize = 256;
    EXPECT_EQ(RenderMemoryNeed(Request).Total(), RenderMemoryNeed(ByTileSize).Total());
    // One tile over the widest image: its rows are more than the machine holds.
    Request.Pavement.Columns = Request.Pavement.Rows = 1;
    Request.Pavement.ImageSize = TImageSize{MaxImageSide, MaxImageSide};
    ASSERT_TRUE(CheckRequest(Request, {2, std::uint64_t{16} << 30}));
    EXPECT_EQ(CheckRequest(Request, {2, std::uint64_t{16} << 30})->Rule, TRequestRule::NotEnoughMemory);
}

} // namespace
