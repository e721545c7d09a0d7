#include "imagefile/imageencoder.h"
#include "imagefile/imageformatnames.h"
#include "imagefile/outputfile.h"
#include "platform/runtime/random.h"
#include "platform/runtime/threadpool.h"
#include "render/bandrenderer.h"
#include "render/previewmaps.h"
#include "render/renderpavement.h"
#include "tiles/tilegrid.h"
#include "tiles/tileengine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A large pavement, 3000 x 1500 pixels (13.5 MB), with both cores busy: two
// threads render each band while the calling thread hands the one before to
// the encoder, whose pieces the same two threads compress.
constexpr int Columns = 100;
constexpr int Rows = 50;
constexpr int Threads = 2;

TThreadPool &Pool()
{
    static TThreadPool Threads2(Threads);
    return Threads2;
}

std::string ImagePath()
{
    return (std::filesystem::temp_directory_path() / "paver-bench-image").string();
}

TTileGrid LargeGrid()
{
    TRandomGenerator Generator(7);
    return TTileGrid::Draw(Generator, Columns, Rows);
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
    const auto Encoder = StartImage(Kind.Format, Output, Width, Height, {TImageColor::Grey, Kind.Compression, Threads, {}, {}, &Pool()});
    HandBands([&Encoder](const TBand &Band) { Encoder->WriteRows(Band.Pixels); });
    Encoder->Finish();
    Output.Commit();
}

// The encoder alone, on the very rows the renderer hands it, made beforehand.
void BM_EncodeOnly(benchmark::State &State, TOutputKind Kind)
{
    std::vector<std::vector<std::uint8_t>> Bands;
    TTileEngine Engine(NativeTileSize);
    RenderBands(LargeGrid(), Engine, Pool(), {}, [&Bands](const TBand &Band) { Bands.emplace_back(Band.Pixels.begin(), Band.Pixels.end()); });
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
            [&](const TBandSink &TakeBand) { RenderBands(Grid, Engine, Pool(), {}, TakeBand); });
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
    TRandomGenerator Generator(7);
    const TTileGrid Grid = TTileGrid::Draw(Generator, TileCount, TileCount);
    for (auto _ : State) {
        TTileEngine Engine(TileSize);
        WriteImage({TImageFormat::Pgm}, TileCount * TileSize, TileCount * TileSize,
            [&](const TBandSink &TakeBand) { RenderBands(Grid, Engine, Pool(), {}, TakeBand); });
    }
    std::filesystem::remove(ImagePath());
}
BENCHMARK(BM_RenderPgmAtTileSize)->Args({136, 30})->Args({16, 256})->Unit(benchmark::kMillisecond)->UseRealTime();

// A 4096 x 4096 image as paver-render renders it with --size, of Tiles x
// Tiles tiles: 10 x 10 of 409.6 pixels against 16 x 16 of 256, the albedo
// as a PGM or the normal map as a PPM.
void BM_RenderAtImageSize(benchmark::State &State, TMapKind Map)
{
    const int Tiles = static_cast<int>(State.range(0));
    TRenderRequest Request;
    Request.Seed = 7;
    Request.Pavement.Columns = Request.Pavement.Rows = Tiles;
    Request.Pavement.ImageSize = TImageSize{4096, 4096};
    Request.Threads = Threads;
    const bool Albedo = Map == TMapKind::Albedo;
    Request.Outputs.push_back({Map, ImagePath(), Albedo ? TImageFormat::Pgm : TImageFormat::Ppm, Albedo ? TImageColor::Grey : TImageColor::Rgb});
    for (auto _ : State)
        RenderPavement(Request, [](std::int64_t, std::int64_t) {});
    std::filesystem::remove(ImagePath());
}
BENCHMARK_CAPTURE(BM_RenderAtImageSize, Albedo, TMapKind::Albedo)->Arg(10)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RenderAtImageSize, Normal, TMapKind::Normal)->Arg(10)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

// The maps beside the albedo, 16 x 16 tiles of 256 pixels as paver-render
// writes them: the albedo alone, the normal map alone (both PPM, the same
// bytes), and all three in one run.
enum class TFilesAsked { Albedo, Normal, All };

void BM_RenderFiles(benchmark::State &State, TFilesAsked Asked)
{
    TRenderRequest Request;
    Request.Seed = 7;
    Request.Pavement.Columns = Request.Pavement.Rows = 16;
    Request.Pavement.TileSize = 256;
    Request.Threads = Threads;
    const std::string Base = ImagePath();
    if (Asked != TFilesAsked::Normal)
        Request.Outputs.push_back({TMapKind::Albedo, Base + "-albedo.ppm", TImageFormat::Ppm, TImageColor::Rgb});
    if (Asked == TFilesAsked::All)
        Request.Outputs.push_back({TMapKind::Height, Base + "-height.pgm", TImageFormat::Pgm, TImageColor::Grey16});
    if (Asked != TFilesAsked::Albedo)
        Request.Outputs.push_back({TMapKind::Normal, Base + "-normal.ppm", TImageFormat::Ppm, TImageColor::Rgb});
    for (auto _ : State)
        RenderPavement(Request, [](std::int64_t, std::int64_t) {});
    for (const TRenderOutput &Output : Request.Outputs)
        std::filesystem::remove(Output.Destination);
}
BENCHMARK_CAPTURE(BM_RenderFiles, Albedo, TFilesAsked::Albedo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RenderFiles, Normal, TFilesAsked::Normal)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RenderFiles, All, TFilesAsked::All)->Unit(benchmark::kMillisecond)->UseRealTime();

// A normal map alone as PPM, Columns x Rows tiles of TileSize pixels on
// Threads threads.
void RenderNormalMap(benchmark::State &State, int Columns, int Rows, int TileSize, int RenderThreads)
{
    TRenderRequest Request;
    Request.Seed = 7;
    Request.Pavement.Columns = Columns;
    Request.Pavement.Rows = Rows;
    Request.Pavement.TileSize = TileSize;
    Request.Threads = RenderThreads;
    Request.Outputs.push_back({TMapKind::Normal, ImagePath() + "-normal.ppm", TImageFormat::Ppm, TImageColor::Rgb});
    for (auto _ : State)
        RenderPavement(Request, [](std::int64_t, std::int64_t) {});
    State.counters["ns/pixel"] = benchmark::Counter(static_cast<double>(State.iterations()) * Columns * Rows * TileSize * TileSize,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::filesystem::remove(Request.Outputs.front().Destination);
}

// One row of 300 tiles, whose height is a multiple of 3 or not: the time a
// pixel takes is the same at every size.
void BM_NormalMapOfOneTileRow(benchmark::State &State)
{
    RenderNormalMap(State, 300, 1, static_cast<int>(State.range(0)), Threads);
}
BENCHMARK(BM_NormalMapOfOneTileRow)->DenseRange(99, 102)->Unit(benchmark::kMillisecond)->UseRealTime();

// One column of 3000 tiles, each band of the normal map a tile's 900
// pixels: more threads are never slower than one.
void BM_NormalMapOfOneTileColumn(benchmark::State &State)
{
    RenderNormalMap(State, 1, 3000, NativeTileSize, static_cast<int>(State.range(0)));
}
BENCHMARK(BM_NormalMapOfOneTileColumn)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The height map alone, 16 x 16 tiles of 256 pixels, as paver-render writes
// it: 16-bit samples in a PNG, or floats in OpenEXR.
void BM_RenderHeightMap(benchmark::State &State, TImageFormat Format)
{
    TRenderRequest Request;
    Request.Seed = 7;
    Request.Pavement.Columns = Request.Pavement.Rows = 16;
    Request.Pavement.TileSize = 256;
    Request.Threads = Threads;
    const std::string Name = ImagePath() + "-height." + std::string(ImageFormatName(Format));
    Request.Outputs.push_back({TMapKind::Height, Name, Format, DefaultColor(TMapKind::Height, Format, true)});
    for (auto _ : State)
        RenderPavement(Request, [](std::int64_t, std::int64_t) {});
    State.counters["bytes"] = static_cast<double>(std::filesystem::file_size(Name));
    std::filesystem::remove(Name);
}
BENCHMARK_CAPTURE(BM_RenderHeightMap, Png, TImageFormat::Png)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RenderHeightMap, Exr, TImageFormat::Exr)->Unit(benchmark::kMillisecond)->UseRealTime();

// The maps of the Export dialog's preview after a change of choice: the
// window's 10 x 10 tiles at 40 pixels (400 x 400), with the occlusion and
// without, on the threads given.
void BM_MakePreviewMaps(benchmark::State &State, bool Occlusion)
{
    TRandomGenerator Generator(7);
    const TTileGrid Grid = TTileGrid::Draw(Generator, 10, 10);
    TPavementLook Look;
    Look.TileSize = 40;
    for (auto _ : State)
        benchmark::DoNotOptimize(MakePreviewMaps(Look, Grid, Occlusion, static_cast<int>(State.range(0))));
}
BENCHMARK_CAPTURE(BM_MakePreviewMaps, Plain, false)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_MakePreviewMaps, Occlusion, true)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Tiles that differ against tiles alike, about 4096 pixels a side, 136 x
// 136 tiles of the native size or 16 x 16 of 256 pixels, on two threads:
// the albedo alone as a PPM (where the brightening weighs most beside the
// fast tiles), or every map as paver-render writes them, PNGs.
void BM_VariedTiles(benchmark::State &State)
{
    const int TileSize = static_cast<int>(State.range(0));
    const int Tiles = TileSize == NativeTileSize ? 136 : 16;
    const bool Material = State.range(2) != 0;
    TRenderRequest Request;
    Request.Seed = 7;
    Request.Pavement.Columns = Request.Pavement.Rows = Tiles;
    Request.Pavement.TileSize = TileSize;
    Request.Pavement.Variation = static_cast<double>(State.range(1)) / 100;
    Request.Threads = Threads;
    const std::string Base = ImagePath();
    if (Material)
        for (const TMapKindInfo &Kind : MapKinds)
            Request.Outputs.push_back({Kind.Kind, Base + std::string(Kind.FileSuffix) + ".png", TImageFormat::Png,
                DefaultColor(Kind.Kind, TImageFormat::Png, Request.Pavement)});
    else
        Request.Outputs.push_back({TMapKind::Albedo, Base + ".ppm", TImageFormat::Ppm, TImageColor::Rgb});
    for (auto _ : State)
        RenderPavement(Request, [](std::int64_t, std::int64_t) {});
    for (const TRenderOutput &Output : Request.Outputs)
        std::filesystem::remove(Output.Destination);
}
BENCHMARK(BM_VariedTiles)
    ->ArgNames({"tile", "V%", "material"})
    ->ArgsProduct({{NativeTileSize, 256}, {0, 30}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
