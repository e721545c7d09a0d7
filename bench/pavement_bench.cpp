#include "platform/runtime/extended.h"
#include "platform/runtime/random.h"
#include "tiles/pavementgenerator.h"
#include "tiles/shadetables.h"
#include "tiles/tilebandwriter.h"
#include "tiles/tilecache.h"
#include "tiles/tilepainter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr std::size_t PavementBytes = std::size_t{TPavementGenerator::PavementSize} * TPavementGenerator::PavementSize * 3;

// The memory floor: every other figure is read as a multiple of this one.
void BM_WritePavementBytes(benchmark::State &State)
{
    std::vector<std::uint8_t> Buffer(PavementBytes);
    for (auto _ : State) {
        std::memset(Buffer.data(), 0x80, Buffer.size());
        benchmark::DoNotOptimize(Buffer.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WritePavementBytes);

void GeneratePavements(benchmark::State &State, TPavementGenerator &Generator, bool EmptyCacheFirst)
{
    SetRandSeed(1);
    for (auto _ : State) {
        if (EmptyCacheFirst) {
            State.PauseTiming();
            SharedTileCache().Clear();
            State.ResumeTiming();
        }
        Generator.GeneratePavement();
        benchmark::DoNotOptimize(Generator.PavBmp->ScanLine(0));
    }
}

// As the window calls it, once every tile is in the cache.
void BM_GeneratePavement(benchmark::State &State)
{
    SharedTileCache().Fill();
    TPavementGenerator Generator;
    GeneratePavements(State, Generator, false);
}
BENCHMARK(BM_GeneratePavement);

// Every tile made anew.
void BM_GeneratePavementCold(benchmark::State &State)
{
    TPavementGenerator Generator;
    GeneratePavements(State, Generator, true);
}
BENCHMARK(BM_GeneratePavementCold);

// The plain per-pixel algorithm that the others are checked against.
void BM_ReferencePavement(benchmark::State &State)
{
    TPavementGenerator Generator(WriteEachTile<WriteReferenceTile>);
    GeneratePavements(State, Generator, false);
}
BENCHMARK(BM_ReferencePavement);

// What the first pavement of a run waits for: the tables, found by bisection
// on the extended arithmetic itself.
void BM_BuildShadeTables(benchmark::State &State)
{
    for (auto _ : State) {
        const TShadeTables Tables;
        benchmark::DoNotOptimize(Tables.ByEndDistance(false));
    }
    State.SetLabel(ExtendedArithmeticName);
}
BENCHMARK(BM_BuildShadeTables)->Unit(benchmark::kMillisecond);

} // namespace
