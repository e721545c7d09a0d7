#include "tiles/tilefromtables.h"

#include "common/lutils_unit.h"
#include "tiles/shadekernels.h"
#include "tiles/shadetables.h"
#include "tiles/tilepainter.h"

#include <bit>
#include <stdexcept>

namespace {

// Null where the processor lacks the instructions.
const TShadeKernels *KernelsFor(TShadeKernel Kernel)
{
    switch (Kernel) {
    case TShadeKernel::Scalar:
        return &ScalarKernels;
#ifdef PAVER_X86_KERNELS
    case TShadeKernel::Avx2:
        return __builtin_cpu_supports("avx2") ? &Avx2Kernels : nullptr;
    case TShadeKernel::Avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
                __builtin_cpu_supports("avx512vbmi")
            ? &Avx512Kernels
            : nullptr;
#endif
    default:
        return nullptr;
    }
}

const TShadeKernels &WidestKernels()
{
    static const TShadeKernels &Kernels = [] {
        for (const TShadeKernel Kernel : {TShadeKernel::Avx512, TShadeKernel::Avx2})
            if (const TShadeKernels *Found = KernelsFor(Kernel))
                return *Found;
        return ScalarKernels;
    }();
    return Kernels;
}

void ShadeTileWith(const TShadeKernels &Kernels, const TShadeTables &Tables, TGroove Groove, TTileLevels &Levels)
{
    const TTileGeometry Tile(Groove);
    TUndecidedPixels Undecided;
    if (!Kernels.ShadeLevels(Tables, Tile, Levels, Undecided))
        return;
    for (int J = 0; J < NativeTileSize; ++J) {
        std::uint8_t *Row = Levels.Row(J);
        // An undecided pixel takes the plain arithmetic: its distance as
        // DistancePointToSegment rounds it, then the staircase, exact for any
        // distance.
        for (std::uint32_t Pixels = Undecided[static_cast<std::size_t>(J)]; Pixels != 0; Pixels &= Pixels - 1) {
            const int I = std::countr_zero(Pixels);
            const TSimpleCoords2D Pixel{static_cast<TExtended>(I), static_cast<TExtended>(J)};
            const std::uint8_t Shade = Tables.Shade(DistancePointToSegment(Pixel, Tile.From, Tile.To));
            Row[I] = I < NativeBandPixels || J < NativeBandPixels ? Tables.Banded(Shade) : Shade;
        }
    }
}

} // namespace

bool HasShadeKernel(TShadeKernel Kernel)
{
    return KernelsFor(Kernel) != nullptr;
}

void ShadeTile(const TShadeTables &Tables, TGroove Groove, TTileLevels &Levels)
{
    ShadeTileWith(WidestKernels(), Tables, Groove, Levels);
}

void WriteTileLevels(std::span<const TTileLevels *const> Tiles, int FirstRow, int EndRow, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    WidestKernels().WriteRows(Tiles, FirstRow, EndRow, Origin, BytesPerLine);
}

void WriteTileFromTables(TShadeKernel Kernel, const TShadeTables &Tables, TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    const TShadeKernels *Kernels = KernelsFor(Kernel);
    if (Kernels == nullptr)
        throw std::invalid_argument("this processor lacks the instructions of the shade kernel asked for");
    TTileLevels Levels;
    ShadeTileWith(*Kernels, Tables, Groove, Levels);
    const TTileLevels *const Tile = &Levels;
    Kernels->WriteRows({&Tile, 1}, 0, NativeTileSize, Origin, BytesPerLine);
}
