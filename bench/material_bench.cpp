#include "platform/runtime/random.h"
#include "render/renderpavement.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int Tiles = 16;

// Each file of the material as PPM and PGM: the albedo and every map.
std::vector<TRenderOutput> MaterialFiles()
{
    std::vector<TRenderOutput> Files;
    for (const TMapKindInfo &Kind : MapKinds) {
        const TImageFormat Format = Kind.Kind == TMapKind::Normal || Kind.Kind == TMapKind::Albedo ? TImageFormat::Ppm : TImageFormat::Pgm;
        const std::string Name = "paver-bench-material" + std::string(Kind.FileSuffix) + (Format == TImageFormat::Ppm ? ".ppm" : ".pgm");
        Files.push_back({Kind.Kind, (std::filesystem::temp_directory_path() / Name).string(), Format, DefaultColor(Kind.Kind, Format, true)});
    }
    return Files;
}

void Render(std::vector<TRenderOutput> Outputs)
{
    TRenderRequest Request;
    Request.Pavement.Columns = Request.Pavement.Rows = Tiles;
    Request.Pavement.TileSize = 256;
    Request.Threads = 2;
    Request.Outputs = std::move(Outputs);
    RenderPavement(Request, [] {
        SetRandSeed(7);
        return TTileGrid::Draw(Tiles, Tiles);
    }, [](std::int64_t, std::int64_t) {});
}

// The whole material of 16 x 16 tiles of 256 pixels on two threads: every
// map in one run, against a run for each map in turn.
void BM_Material(benchmark::State &State, bool Together)
{
    const std::vector<TRenderOutput> Files = MaterialFiles();
    for (auto _ : State) {
        if (Together) {
            Render(Files);
            continue;
        }
        for (const TRenderOutput &File : Files)
            Render({File});
    }
    for (const TRenderOutput &File : Files)
        std::filesystem::remove(File.Destination);
}
BENCHMARK_CAPTURE(BM_Material, Together, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Material, OneByOne, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
