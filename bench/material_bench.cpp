#include "platform/runtime/random.h"
#include "render/materialrequest.h"
#include "render/renderpavement.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int Tiles = 16;

const std::filesystem::path Folder = std::filesystem::temp_directory_path() / "paver-bench-material";

void Render(std::vector<TRenderOutput> Outputs, std::optional<TMaterialRequest> Material = {})
{
    TRenderRequest Request;
    Request.Seed = 7;
    Request.Pavement.Columns = Request.Pavement.Rows = Tiles;
    Request.Pavement.TileSize = 256;
    Request.Threads = 2;
    Request.Outputs = std::move(Outputs);
    Request.Material = std::move(Material);
    RenderPavement(Request, [](std::int64_t, std::int64_t) {});
}

// The whole material of 16 x 16 tiles of 256 pixels on two threads, as a
// .gltf with its four images beside it: in one run, against a run for each
// of its images in turn.
void BM_Material(benchmark::State &State, bool Together)
{
    std::filesystem::create_directories(Folder);
    const TMaterialRequest Material =
        MaterialRequest((Folder / "material.gltf").string(), DefaultTileMetres, TImageColor::Grey, TCompression::Default);
    for (auto _ : State) {
        if (Together) {
            Render({}, Material);
            continue;
        }
        for (const TRenderOutput &Image : Material.Images())
            Render({Image});
    }
    std::filesystem::remove_all(Folder);
}
BENCHMARK_CAPTURE(BM_Material, Together, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Material, OneByOne, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
