#include "imagefile/imageencoder.h"
#include "imagefile/imageformatnames.h"
#include "imagefile/outputfile.h"
#include "platform/runtime/random.h"
#include "render/bandrenderer.h"
#include "render/renderpavement.h"
#include "render/tilegrid.h"
#include "tiles/tileengine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A large pavement, 3000 x 1500 pixels (13.5 MB), with both cores busy: two
// workers render each band while the calling thread encodes the one before,
// and a PNG's pieces are compressed on two threads.
constexpr int Columns = 100;
constexpr int Rows = 50;
constexpr int Threads = 2;

std::string ImagePath()
{
    return (std::filesystem::temp_directory_path() / "paver-bench-image").string();
}

TTileGrid LargeGrid()
{
    SetRandSeed(7);
    return TTileGrid::Draw(Columns, Rows);
}

// An output as paver-render writes it: a PNG's pixels grey.
struct TOutputKind {
    TImageFormat Format;
    TCompression Compression = TCompression::Default;
};

// Writes an image of Width x Height to a file, its bands handed over by
// HandBands to the sink it is given.
template <typename THandBands> void WriteImage(TOutputKind Kind, int Width, int Height, THandBands HandBands)
{
    TOutputFile Output(ImagePath());
    const auto Encoder = StartImage(Kind.Format, Output, Width, Height, {TImageColor::Grey, Kind.Compression, Threads});
    HandBands([&Encoder](const TBand &Band) { Encoder->WriteRows(Band.Pixels); });
    Encoder->Finish();
    Output.Commit();
}

// The encoder alone, on the very rows the renderer hands it, made beforehand.
void BM_EncodeOnly(benchmark::State &State, TOutputKind Kind)
{
    std::vector<std::vector<std::uint8_t>> Bands;
    TTileEngine Engine(NativeTileSize);
    RenderBands(LargeGrid(), Engine, Threads, {}, [&Bands](const TBand &Band) { Bands.emplace_back(Band.Pixels.begin(), Band.Pixels.end()); });
    for (auto _ : State) {
        WriteImage(Kind, Columns * NativeTileSize, Rows * NativeTileSize, [&Bands](const TBandSink &TakeBand) {
            for (const std::vector<std::uint8_t> &Band : Bands)
                TakeBand({Band, {}, 0, 0});
        });
    }
    std::filesystem::remove(ImagePath());
}

// The renderer as paver-render runs it, once every tile is in the cache.
void BM_RenderAndEncode(benchmark::State &State, TOutputKind Kind)
{
    const TTileGrid Grid = LargeGrid();
    TTileEngine Engine(NativeTileSize);
    Engine.FillCache();
    for (auto _ : State) {
        WriteImage(Kind, Columns * NativeTileSize, Rows * NativeTileSize,
            [&](const TBandSink &TakeBand) { RenderBands(Grid, Engine, Threads, {}, TakeBand); });
    }
    std::filesystem::remove(ImagePath());
}

#define PAVER_OUTPUT_BENCHMARKS(Name, ...)                                                                          \
    BENCHMARK_CAPTURE(BM_EncodeOnly, Name, TOutputKind{__VA_ARGS__})->Unit(benchmark::kMillisecond)->UseRealTime();    \
    BENCHMARK_CAPTURE(BM_RenderAndEncode, Name, TOutputKind{__VA_ARGS__})->Unit(benchmark::kMillisecond)->UseRealTime()

PAVER_OUTPUT_BENCHMARKS(Ppm, TImageFormat::Ppm);
PAVER_OUTPUT_BENCHMARKS(PngFast, TImageFormat::Png, TCompression::Fast);
PAVER_OUTPUT_BENCHMARKS(PngDefault, TImageFormat::Png, TCompression::Default);
PAVER_OUTPUT_BENCHMARKS(PngBest, TImageFormat::Png, TCompression::Best);

// A texture of about 4096 pixels a side as a PGM file, from a new engine as
// paver-render makes one: 136 x 136 tiles of the native size against 16 x 16
// of 256 pixels.
void BM_RenderPgmAtTileSize(benchmark::State &State)
{
    const int TileCount = static_cast<int>(State.range(0));
    const int TileSize = static_cast<int>(State.range(1));
    SetRandSeed(7);
    const TTileGrid Grid = TTileGrid::Draw(TileCount, TileCount);
    for (auto _ : State) {
        TTileEngine Engine(TileSize);
        WriteImage({TImageFormat::Pgm}, TileCount * TileSize, TileCount * TileSize,
            [&](const TBandSink &TakeBand) { RenderBands(Grid, Engine, Threads, {}, TakeBand); });
    }
    std::filesystem::remove(ImagePath());
}
BENCHMARK(BM_RenderPgmAtTileSize)->Args({136, 30})->Args({16, 256})->Unit(benchmark::kMillisecond)->UseRealTime();

// The maps beside the albedo, 16 x 16 tiles of 256 pixels as paver-render
// writes them: the albedo alone, the normal map alone (both PPM, the same
// bytes), and all three in one run.
enum class TFilesAsked { Albedo, Normal, All };

void BM_RenderFiles(benchmark::State &State, TFilesAsked Asked)
{
    TRenderOptions Options;
    Options.Seed = 7;
    Options.Columns = Options.Rows = 16;
    Options.TileSize = 256;
    Options.Threads = Threads;
    const std::string Base = ImagePath();
    if (Asked != TFilesAsked::Normal)
        Options.Output = Base + "-albedo.ppm";
    if (Asked != TFilesAsked::Albedo)
        Options.NormalOutput = Base + "-normal.ppm";
    if (Asked == TFilesAsked::All) {
        Options.HeightOutput = Base + "-height.pgm";
        Options.HeightFormat = TImageFormat::Pgm;
    }
    for (auto _ : State)
        RenderPavement(Options);
    for (const std::string *Path : {&Options.Output, &Options.HeightOutput, &Options.NormalOutput})
        if (!Path->empty())
            std::filesystem::remove(*Path);
}
BENCHMARK_CAPTURE(BM_RenderFiles, Albedo, TFilesAsked::Albedo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RenderFiles, Normal, TFilesAsked::Normal)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RenderFiles, All, TFilesAsked::All)->Unit(benchmark::kMillisecond)->UseRealTime();

// The height map alone, 16 x 16 tiles of 256 pixels, as paver-render writes
// it: 16-bit samples in a PNG, or floats in OpenEXR.
void BM_RenderHeightMap(benchmark::State &State, TImageFormat Format)
{
    if (const std::string Missing = MissingEncoder(Format); !Missing.empty()) {
        State.SkipWithError(Missing.c_str());
        return;
    }
    TRenderOptions Options;
    Options.Seed = 7;
    Options.Columns = Options.Rows = 16;
    Options.TileSize = 256;
    Options.Threads = Threads;
    Options.HeightOutput = ImagePath() + "-height." + std::string(ImageFormatName(Format));
    Options.HeightFormat = Format;
    for (auto _ : State)
        RenderPavement(Options);
    State.counters["bytes"] = static_cast<double>(std::filesystem::file_size(Options.HeightOutput));
    std::filesystem::remove(Options.HeightOutput);
}
BENCHMARK_CAPTURE(BM_RenderHeightMap, Png, TImageFormat::Png)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RenderHeightMap, Exr, TImageFormat::Exr)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
