#include "platform/runtime/extended.h"
#include "platform/runtime/random.h"
#include "tiles/pavementgenerator.h"
#include "tiles/shadetables.h"
#include "tiles/tilecache.h"
#include "tiles/tileengine.h"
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
            Generator.Engine().ClearCache();
            State.ResumeTiming();
        }
        Generator.GeneratePavement();
        benchmark::DoNotOptimize(Generator.PavBmp->ScanLine(0));
    }
}

// As the window calls it, once every tile is in the cache.
void BM_GeneratePavement(benchmark::State &State)
{
    TPavementGenerator Generator;
    Generator.Engine().FillCache();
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
    TPavementGenerator Generator([](std::span<const TGroove> Grooves, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine) {
        for (std::size_t Tile = 0; Tile < Grooves.size(); ++Tile)
            WriteReferenceTile(Grooves[Tile], NativeTileSize, PrimaryColor, Origin + static_cast<std::ptrdiff_t>(Tile) * NativeTileSize * 3, BytesPerLine);
    });
    GeneratePavements(State, Generator, false);
}
BENCHMARK(BM_ReferencePavement);

// One tile of State.range(0) pixels a side, a different one each time, on
// the sampled path and by the plain per-pixel painter: their ratio is the
// fast path's gain at that size.
std::vector<TGroove> SomeGrooves()
{
    TRandomGenerator Generator(3);
    std::vector<TGroove> Grooves(64);
    for (TGroove &Groove : Grooves)
        Groove = DrawGroove(Generator);
    return Grooves;
}

void BM_SampledTile(benchmark::State &State)
{
    const int Size = static_cast<int>(State.range(0));
    TTileEngine Engine(Size);
    const std::vector<TGroove> Grooves = SomeGrooves();
    std::vector<std::uint8_t> Tile(static_cast<std::size_t>(Size) * Size * 3);
    std::size_t Next = 0;
    for (auto _ : State) {
        Engine.WriteTiles({&Grooves[Next++ % Grooves.size()], 1}, Tile.data(), Size * 3);
        benchmark::DoNotOptimize(Tile.data());
    }
    State.SetItemsProcessed(State.iterations() * Size * Size);
}
BENCHMARK(BM_SampledTile)->Arg(60)->Arg(256)->Unit(benchmark::kMicrosecond);

void BM_ReferenceTile(benchmark::State &State)
{
    const int Size = static_cast<int>(State.range(0));
    const std::vector<TGroove> Grooves = SomeGrooves();
    std::vector<std::uint8_t> Tile(static_cast<std::size_t>(Size) * Size * 3);
    std::size_t Next = 0;
    for (auto _ : State) {
        WriteReferenceTile(Grooves[Next++ % Grooves.size()], Size, PrimaryColor, Tile.data(), Size * 3);
        benchmark::DoNotOptimize(Tile.data());
    }
    State.SetItemsProcessed(State.iterations() * Size * Size);
}
BENCHMARK(BM_ReferenceTile)->Arg(60)->Arg(256)->Unit(benchmark::kMicrosecond);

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
