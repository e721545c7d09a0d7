/*
 * Shades a tile's pixels by lookup: for each groove a small table holds levels by squared distance
 * to the nearer end and by |c| abreast, plus a banded copy, and each pixel's index picks its
 * level. A level of zero marks a pixel undecided, and only those pixels are redone with the
 * per-pixel distance. Scalar, AVX2 and AVX-512 kernels share this path; the widest the processor
 * supports is chosen once, and each kernel writes a level as three equal bytes per pixel.
 */
#include "tilefromtables.h"

#include "lutils_unit.h"
#include "shadekernels.h"
#include "shadetables.h"
#include "tilepainter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#ifdef PAVER_X86_KERNELS
#include <immintrin.h>
#endif

namespace {

// The levels that one tile's pixels can take, gathered in a small array that
// 16-bit indexes reach: by the squared distance to the nearer end, up to its
// limit, then from AbreastBase by |c| for this groove's length; the same again
// from BandBase for the edge band.
struct TTileTable {
    // Index layout: end distances from 0 to EndDistanceLimit, then |c| from AbreastBase, then the
    // same again from BandBase for the edge band.
    static constexpr int AbreastBase = TShadeTables::EndDistanceLimit + 1;
    static constexpr int BandBase = AbreastBase + TShadeTables::MaxCrossLimit + 1;

    // Only CrossLimit + 1 cross entries are copied; later entries are never read, as every index
    // clamps |c| to CrossLimit.
    TTileTable(const TShadeTables &Tables, const TTileGeometry &Tile) : CrossLimit(Tables.CrossLimit(Tile.SquaredLength))
    {
        // The second pass fills the banded copy at BandBase with the banded tables.
        for (const bool Banded : {false, true}) {
            std::uint8_t *Part = Levels.data() + (Banded ? BandBase : 0);
            std::memcpy(Part, Tables.ByEndDistance(Banded), AbreastBase);
            std::memcpy(Part + AbreastBase, Tables.ByCross(Tile.SquaredLength, Tile.AxisAligned, Banded), static_cast<std::size_t>(CrossLimit) + 1);
        }
    }

    int CrossLimit;
    std::array<std::uint8_t, 2 * BandBase> Levels;
};

// A row's levels, each from its pixel's offset as TShadeKernels tells, and
// a bit for each pixel (bit I for column I) whose level is undecided.
using TShadeRow = std::uint32_t (*)(const TTileGeometry &Tile, const TTileTable &Table, int J, std::uint8_t *Levels);

// Stores each row's undecided mask and reports whether any pixel needs the slow path, so
// ShadeTileWith can skip it when none does.
template <TShadeRow ShadeRow> bool ShadeLevelsByRows(const TTileGeometry &Tile, TTileLevels &Levels, TUndecidedPixels &Undecided)
{
    const TTileTable Table(ShadeTables(), Tile);
    std::uint32_t Any = 0;
    for (int J = 0; J < TileSize; ++J)
        Any |= Undecided[static_cast<std::size_t>(J)] = ShadeRow(Tile, Table, J, Levels.Row(J));
    return Any != 0;
}

std::uint32_t ShadeRowScalar(const TTileGeometry &Tile, const TTileTable &Table, int J, std::uint8_t *Levels)
{
    // X and Y are the pixel's offset from the groove's start; Along is its dot product with the
    // groove, Across the clamped magnitude of their cross product.
    const int Y = J - Tile.FromY;
    std::uint32_t Undecided = 0;
    for (int I = 0; I < TileSize; ++I) {
        const int X = I - Tile.FromX;
        const int Along = X * Tile.GrooveX + Y * Tile.GrooveY;
        const int Across = std::min(std::abs(X * Tile.GrooveY - Y * Tile.GrooveX), Table.CrossLimit);
        const int ToFrom = X * X + Y * Y;
        const int ToTo = (X - Tile.GrooveX) * (X - Tile.GrooveX) + (Y - Tile.GrooveY) * (Y - Tile.GrooveY);
        // Abreast only when the projection lies strictly between the ends: groove (10,0), offset
        // (3,2) gives Along 30 < 100, so the index is AbreastBase + |3·0 − 2·10| = AbreastBase +
        // 20.
        const bool Abreast = Along > 0 && Along < Tile.SquaredLength;
        // Pixels in the first EdgeBandWidth columns or rows read the banded copy.
        const bool InBand = I < EdgeBandWidth || J < EdgeBandWidth;
        const int Index = (Abreast ? TTileTable::AbreastBase + Across : std::min({ToFrom, ToTo, TShadeTables::EndDistanceLimit})) + (InBand ? TTileTable::BandBase : 0);
        Levels[I] = Table.Levels[static_cast<std::size_t>(Index)];
        Undecided |= std::uint32_t{Levels[I] == TShadeTables::Undecided} << I;
    }
    return Undecided;
}

// Writes a run of tiles side by side into each destination row, three equal bytes per pixel.
void WriteRowsScalar(std::span<const TTileLevels *const> Tiles, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    for (int J = 0; J < TileSize; ++J) {
        std::uint8_t *Pixel = Origin + J * BytesPerLine;
        for (const TTileLevels *Tile : Tiles)
            for (int I = 0; I < TileSize; ++I, Pixel += 3)
                std::memset(Pixel, Tile->Row(J)[I], 3);
    }
}

constexpr TShadeKernels ScalarKernels{ShadeLevelsByRows<ShadeRowScalar>, WriteRowsScalar};

#ifdef PAVER_X86_KERNELS

__attribute__((target("avx2"))) __m256i Lanes(int Value)
{
    return _mm256_set1_epi16(static_cast<short>(Value));
}

// ShadeRowScalar sixteen pixels at a time, in 16-bit lanes, where every
// quantity fits. Lanes 30 and 31 are computed and dropped; their indexes
// stay inside the table.
__attribute__((target("avx2"))) std::uint32_t ShadeRowAvx2(const TTileGeometry &Tile, const TTileTable &Table, int J, std::uint8_t *Levels)
{
    // The row's terms in Y are fixed, so each lane adds them to its own X terms.
    const int Y = J - Tile.FromY;
    const int YTo = Y - Tile.GrooveY;
    const __m256i GrooveX = Lanes(Tile.GrooveX);
    const __m256i GrooveY = Lanes(Tile.GrooveY);
    const __m256i AlongOfY = Lanes(Y * Tile.GrooveY);
    const __m256i CrossOfY = Lanes(Y * Tile.GrooveX);
    const __m256i ToFromOfY = Lanes(Y * Y);
    const __m256i ToToOfY = Lanes(YTo * YTo);
    const __m256i Zero = _mm256_setzero_si256();
    const __m256i SquaredLength = Lanes(Tile.SquaredLength);
    const __m256i AbreastBase = Lanes(TTileTable::AbreastBase);
    const __m256i CrossLimit = Lanes(Table.CrossLimit);
    const __m256i EndDistanceLimit = Lanes(TShadeTables::EndDistanceLimit);
    // When J is inside the band every lane gets BandBase; otherwise only the first two columns of
    // the first block do.
    const short RowBand = J < EdgeBandWidth ? TTileTable::BandBase : 0;
    const __m256i Band = Lanes(RowBand);
    const __m256i FirstBand = _mm256_setr_epi16(TTileTable::BandBase, TTileTable::BandBase, RowBand, RowBand, RowBand, RowBand,
        RowBand, RowBand, RowBand, RowBand, RowBand, RowBand, RowBand, RowBand, RowBand, RowBand);

    // Gather instructions are slower than plain loads on some processors,
    // so the indexes go through memory.
    alignas(32) std::uint16_t Indexes[TTileLevels::RowStride];
    // Block K covers columns 16K to 16K + 15; X is each lane's column less FromX.
    for (int K = 0; K < TTileLevels::RowStride / 16; ++K) {
        const __m256i X = _mm256_sub_epi16(_mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15), Lanes(Tile.FromX - K * 16));
        const __m256i Along = _mm256_add_epi16(_mm256_mullo_epi16(X, GrooveX), AlongOfY);
        const __m256i Cross = _mm256_sub_epi16(_mm256_mullo_epi16(X, GrooveY), CrossOfY);
        const __m256i Across = _mm256_min_epi16(_mm256_abs_epi16(Cross), CrossLimit);
        const __m256i XTo = _mm256_sub_epi16(X, GrooveX);
        const __m256i ToFrom = _mm256_add_epi16(_mm256_mullo_epi16(X, X), ToFromOfY);
        const __m256i ToTo = _mm256_add_epi16(_mm256_mullo_epi16(XTo, XTo), ToToOfY);
        // Along > 0 and A > Along per lane; comparisons fill whole 16-bit lanes, so the byte blend
        // picks whole indexes.
        const __m256i Abreast = _mm256_and_si256(_mm256_cmpgt_epi16(Along, Zero), _mm256_cmpgt_epi16(SquaredLength, Along));
        // Outside the groove's span the nearer end's squared distance, capped at EndDistanceLimit,
        // is the index.
        const __m256i ToEnd = _mm256_min_epi16(_mm256_min_epi16(ToFrom, ToTo), EndDistanceLimit);
        const __m256i Index = _mm256_blendv_epi8(ToEnd, _mm256_add_epi16(AbreastBase, Across), Abreast);
        _mm256_store_si256(reinterpret_cast<__m256i *>(Indexes + K * 16), _mm256_add_epi16(Index, K == 0 ? FirstBand : Band));
    }
    const std::uint8_t *TableLevels = Table.Levels.data();
#pragma GCC unroll 32
    // Plain loads fetch each level by its stored index.
    for (int K = 0; K < TTileLevels::RowStride; ++K)
        Levels[K] = TableLevels[Indexes[K]];

    const __m256i Row = _mm256_load_si256(reinterpret_cast<const __m256i *>(Levels));
    // Movemask gives one bit per level byte that is zero; the mask keeps bits 0 to 29, dropping
    // lanes 30 and 31.
    const auto UndecidedBytes = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(Row, Zero)));
    return UndecidedBytes & ((1u << TileSize) - 1);
}

// Writes 16 levels as 48 bytes, each level three times.
__attribute__((target("avx2"))) void WriteTriplets(__m128i Levels, std::uint8_t *Out)
{
    // Output byte k takes level k / 3: byte 15 of the first store is level 5, byte 0 of the second
    // store level 5 again.
    const __m128i First = _mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
    const __m128i Second = _mm_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
    const __m128i Third = _mm_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(Out), _mm_shuffle_epi8(Levels, First));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(Out + 16), _mm_shuffle_epi8(Levels, Second));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(Out + 32), _mm_shuffle_epi8(Levels, Third));
}

// Each tile's row as pixels 0 to 15, then 14 to 29, so that nothing is
// written past it.
__attribute__((target("avx2"))) void WriteRowsAvx2(std::span<const TTileLevels *const> Tiles, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    // The second half starts at pixel 14, so pixels 14 and 15 are written twice with the same
    // levels and the last store ends at byte 14·3 + 48 = 90, the row's end.
    constexpr int SecondHalf = TileSize - 16;
    for (int J = 0; J < TileSize; ++J) {
        std::uint8_t *Pixels = Origin + J * BytesPerLine;
        for (const TTileLevels *Tile : Tiles) {
            const std::uint8_t *Row = Tile->Row(J);
            // Two 16-byte loads read levels 0 to 15 and 14 to 29 of the row.
            WriteTriplets(_mm_loadu_si128(reinterpret_cast<const __m128i *>(Row)), Pixels);
            WriteTriplets(_mm_loadu_si128(reinterpret_cast<const __m128i *>(Row + SecondHalf)), Pixels + SecondHalf * 3);
            Pixels += TileSize * 3;
        }
    }
}

constexpr TShadeKernels Avx2Kernels{ShadeLevelsByRows<ShadeRowAvx2>, WriteRowsAvx2};
constexpr TShadeKernels Avx512Kernels{ShadeLevelsAvx512, WriteRowsAvx512};

#endif

// Null where the processor lacks the instructions.
const TShadeKernels *KernelsFor(TShadeKernel Kernel)
{
    switch (Kernel) {
    case TShadeKernel::Scalar:
        return &ScalarKernels;
#ifdef PAVER_X86_KERNELS
    case TShadeKernel::Avx2:
        // The builtin reads the running processor's features, so a build with these kernels still
        // runs where they are missing.
        return __builtin_cpu_supports("avx2") ? &Avx2Kernels : nullptr;
    case TShadeKernel::Avx512:
        // The AVX-512 kernels need all four feature sets; lacking any, the caller falls to AVX2 or
        // scalar.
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
    // Chosen once on first call as a function-local static, trying AVX-512 before AVX2 and taking
    // scalar when neither is present.
    static const TShadeKernels &Kernels = [] {
        for (const TShadeKernel Kernel : {TShadeKernel::Avx512, TShadeKernel::Avx2})
            if (const TShadeKernels *Found = KernelsFor(Kernel))
                return *Found;
        return ScalarKernels;
    }();
    return Kernels;
}

void ShadeTileWith(const TShadeKernels &Kernels, TGroove Groove, TTileLevels &Levels)
{
    const TTileGeometry Tile(Groove);
    TUndecidedPixels Undecided;
    // When no pixel is undecided the kernel's levels are final.
    if (!Kernels.ShadeLevels(Tile, Levels, Undecided))
        return;
    const TShadeTables &Tables = ShadeTables();
    for (int J = 0; J < TileSize; ++J) {
        std::uint8_t *Row = Levels.Row(J);
        // An undecided pixel takes the plain arithmetic: its distance as
        // DistancePointToSegment rounds it, then the staircase, exact for any
        // distance.
        for (std::uint32_t Pixels = Undecided[static_cast<std::size_t>(J)]; Pixels != 0; Pixels &= Pixels - 1) {
            const int I = std::countr_zero(Pixels);
            const TSimpleCoords2D Pixel{static_cast<long double>(I), static_cast<long double>(J)};
            const std::uint8_t Shade = Tables.Shade(DistancePointToSegment(Pixel, Tile.From, Tile.To));
            // The same band rule as the tables: column or row below EdgeBandWidth takes the banded
            // level.
            Row[I] = I < EdgeBandWidth || J < EdgeBandWidth ? Tables.Banded(Shade) : Shade;
        }
    }
}

void WriteTileWith(const TShadeKernels &Kernels, TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    TTileLevels Levels;
    ShadeTileWith(Kernels, Groove, Levels);
    const TTileLevels *const Tile = &Levels;
    // A one-tile span, so WriteRows writes this tile's rows alone at Origin.
    Kernels.WriteRows({&Tile, 1}, Origin, BytesPerLine);
}

} // namespace

bool HasShadeKernel(TShadeKernel Kernel)
{
    // True only when the kernel is built in and the processor has its instructions.
    return KernelsFor(Kernel) != nullptr;
}

void ShadeTile(TGroove Groove, TTileLevels &Levels)
{
    ShadeTileWith(WidestKernels(), Groove, Levels);
}

void WriteTileLevels(std::span<const TTileLevels *const> Tiles, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    WidestKernels().WriteRows(Tiles, Origin, BytesPerLine);
}

void WriteTileFromTables(TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    WriteTileWith(WidestKernels(), Groove, Origin, BytesPerLine);
}

void WriteTileFromTables(TShadeKernel Kernel, TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    const TShadeKernels *Kernels = KernelsFor(Kernel);
    // Throws instead of falling back, so a caller asking for one kernel never silently gets
    // another.
    if (Kernels == nullptr)
        throw std::invalid_argument("this processor lacks the instructions of the shade kernel asked for");
    WriteTileWith(*Kernels, Groove, Origin, BytesPerLine);
}
