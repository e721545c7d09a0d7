#include "render/renderpavement.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The whole material of 16 x 16 tiles of 256 pixels, PPM and PGM files, on
// two threads: every map in one run, against a run for each map in turn.
TRenderOptions MaterialOptions()
{
    TRenderOptions Options;
    Options.Seed = 7;
    Options.Columns = Options.Rows = 16;
    Options.TileSize = 256;
    Options.Threads = 2;
    return Options;
}

// Options for each file of the material: its name, where to set it.
std::vector<std::string *> Files(TRenderOptions &Options)
{
    return {&Options.Output, &Options.HeightOutput, &Options.NormalOutput, &Options.RoughnessOutput, &Options.OcclusionOutput};
}

std::string FileName(std::size_t File)
{
    static const char *const Names[] = {"albedo.ppm", "height.pgm", "normal.ppm", "roughness.pgm", "occlusion.pgm"};
    return (std::filesystem::temp_directory_path() / (std::string("paver-bench-") + Names[File])).string();
}

void BM_Material(benchmark::State &State, bool Together)
{
    TRenderOptions All = MaterialOptions();
    for (std::size_t File = 0; File < Files(All).size(); ++File)
        *Files(All)[File] = FileName(File);
    for (auto _ : State) {
        if (Together) {
            RenderPavement(All);
            continue;
        }
        for (std::size_t File = 0; File < Files(All).size(); ++File) {
            TRenderOptions One = MaterialOptions();
            *Files(One)[File] = FileName(File);
            RenderPavement(One);
        }
    }
    for (std::size_t File = 0; File < Files(All).size(); ++File)
        std::filesystem::remove(FileName(File));
}
BENCHMARK_CAPTURE(BM_Material, Together, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Material, OneByOne, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
