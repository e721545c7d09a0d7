#include "tiles/tilefromtables.h"

#include "common/lutils_unit.h"
#include "tiles/shadekernels.h"
#include "tiles/shadetables.h"
#include "tiles/tilepainter.h"

#include <bit>
#include <stdexcept>

namespace {

// Null where the processor lacks the instructions.
const TShadeKernels *KernelsOfProcessor(TShadeKernel Kernel)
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

// Null also where the AVX-512 kernel's one block of banded levels cannot
// hold the channel's shades.
const TShadeKernels *KernelsFor(TShadeKernel Kernel, const TShadeTables &Tables)
{
    return Kernel == TShadeKernel::Avx512 && !Tables.LevelsInOneBlock() ? nullptr : KernelsOfProcessor(Kernel);
}

// The widest kernels that Find gives.
template <typename TFind> const TShadeKernels &Widest(TFind Find)
{
    for (const TShadeKernel Kernel : {TShadeKernel::Avx512, TShadeKernel::Avx2})
        if (const TShadeKernels *Found = Find(Kernel))
            return *Found;
    return ScalarKernels;
}

const TShadeKernels &WidestKernels(const TShadeTables &Tables)
{
    return Widest([&Tables](TShadeKernel Kernel) { return KernelsFor(Kernel, Tables); });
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

bool HasShadeKernel(TShadeKernel Kernel, const TShadeTables &Tables)
{
    return KernelsFor(Kernel, Tables) != nullptr;
}

void ShadeTile(const TShadeTables &Tables, TGroove Groove, TTileLevels &Levels)
{
    ShadeTileWith(WidestKernels(Tables), Tables, Groove, Levels);
}

void WriteTileLevels(std::span<const TTileLevels *const> Tiles, int FirstRow, int EndRow, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    // Writing takes no tables.
    static const TShadeKernels &Writer = Widest(KernelsOfProcessor);
    Writer.WriteRows(Tiles, FirstRow, EndRow, Origin, BytesPerLine);
}

void WriteTileChannels(std::span<const TTileChannels> Tiles, int FirstRow, int EndRow, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    for (int J = FirstRow; J < EndRow; ++J) {
        std::uint8_t *Pixel = Origin + (J - FirstRow) * BytesPerLine;
        for (const TTileChannels &Tile : Tiles)
            for (int I = 0; I < NativeTileSize; ++I)
                for (const TTileLevels *Channel : Tile)
                    *Pixel++ = Channel->Row(J)[I];
    }
}

void ShadeTile(TShadeKernel Kernel, const TShadeTables &Tables, TGroove Groove, TTileLevels &Levels)
{
    const TShadeKernels *Kernels = KernelsFor(Kernel, Tables);
    if (Kernels == nullptr)
        throw std::invalid_argument("the shade kernel asked for cannot shade these tables on this processor");
    ShadeTileWith(*Kernels, Tables, Groove, Levels);
}

void WriteTileLevels(TShadeKernel Kernel, std::span<const TTileLevels *const> Tiles, int FirstRow, int EndRow, std::uint8_t *Origin,
    std::ptrdiff_t BytesPerLine)
{
    const TShadeKernels *Kernels = KernelsOfProcessor(Kernel);
    if (Kernels == nullptr)
        throw std::invalid_argument("this processor lacks the instructions of the kernel asked for");
    Kernels->WriteRows(Tiles, FirstRow, EndRow, Origin, BytesPerLine);
}
