#include "shading/materialshader.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Maps of Size x Size pixels of random bytes: the shading's work does not
// depend on them, every pixel taking the same steps.
struct TRandomMaps {
    int Size;
    std::vector<std::uint8_t> Albedo, Normals, Roughness, Occlusion;

    explicit TRandomMaps(int Size)
        : Size(Size), Albedo(Area() * 3), Normals(Area() * 3), Roughness(Area()), Occlusion(Area())
    {
        std::mt19937 Random(7);
        for (std::vector<std::uint8_t> *Bytes : {&Albedo, &Normals, &Roughness, &Occlusion})
            for (std::uint8_t &Value : *Bytes)
                Value = static_cast<std::uint8_t>(Random());
    }
    std::size_t Area() const { return static_cast<std::size_t>(Size) * static_cast<std::size_t>(Size); }
    TMaterialMaps View() const { return {Size, Size, Albedo, Normals, Roughness, Occlusion}; }
};

// A preview as the Export dialog shows it while the light is dragged: a new
// shader for each new light, then the maps shaded, once or repeated 2 x 2.
void BM_ShadePreview(benchmark::State &State, TPreviewTiling Tiling)
{
    const TRandomMaps Maps(static_cast<int>(State.range(0)));
    const int Copies = TMaterialShader::Copies(Tiling);
    std::vector<std::uint32_t> Pixels(Maps.Area() * static_cast<std::size_t>(Copies * Copies));
    double Azimuth = 0;
    for (auto _ : State) {
        Azimuth += 1;
        TMaterialShader(TLightDirection{Azimuth, 45}).Shade(Maps.View(), Tiling, Pixels);
        benchmark::DoNotOptimize(Pixels.data());
        benchmark::ClobberMemory();
    }
}
// 512 x 512 maps shown once, and 256 x 256 maps repeated to the same
// 512 x 512 preview.
BENCHMARK_CAPTURE(BM_ShadePreview, Once, TPreviewTiling::Once)->Arg(512)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ShadePreview, TwoByTwo, TPreviewTiling::TwoByTwo)->Arg(256)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
