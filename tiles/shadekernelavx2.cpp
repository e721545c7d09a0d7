// The kernel with AVX2: sixteen pixels at a time.
#include "tiles/shadekernels.h"

#ifdef PAVER_X86_KERNELS

#include "tiles/tilepainter.h"
#include "tiles/tiletable.h"

#include <immintrin.h>

namespace {

__attribute__((target("avx2"))) __m256i Lanes(int Value)
{
    return _mm256_set1_epi16(static_cast<short>(Value));
}

// ShadeRowScalar sixteen pixels at a time, in 16-bit lanes, where every
// quantity fits. Lanes 30 and 31 are computed and dropped; their indexes
// stay inside the table.
__attribute__((target("avx2"))) std::uint32_t ShadeRowAvx2(const TTileGeometry &Tile, const TTileTable &Table, int J, std::uint8_t *Levels)
{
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
    const __m256i AbreastBase = Lanes(AbreastIndexBase);
    const __m256i CrossLimit = Lanes(Table.CrossLimit);
    const __m256i EndDistanceLimit = Lanes(TShadeTables::EndDistanceLimit);
    const short RowBand = J < NativeBandPixels ? TTileTable::BandBase : 0;
    const __m256i Band = Lanes(RowBand);
    const __m256i FirstBand = _mm256_setr_epi16(TTileTable::BandBase, TTileTable::BandBase, RowBand, RowBand, RowBand, RowBand,
        RowBand, RowBand, RowBand, RowBand, RowBand, RowBand, RowBand, RowBand, RowBand, RowBand);

    // Gather instructions are slower than plain loads on some processors,
    // so the indexes go through memory.
    alignas(32) std::uint16_t Indexes[TTileLevels::RowStride];
    for (int K = 0; K < TTileLevels::RowStride / 16; ++K) {
        const __m256i X = _mm256_sub_epi16(_mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15), Lanes(Tile.FromX - K * 16));
        const __m256i Along = _mm256_add_epi16(_mm256_mullo_epi16(X, GrooveX), AlongOfY);
        const __m256i Cross = _mm256_sub_epi16(_mm256_mullo_epi16(X, GrooveY), CrossOfY);
        const __m256i Across = _mm256_min_epi16(_mm256_abs_epi16(Cross), CrossLimit);
        const __m256i XTo = _mm256_sub_epi16(X, GrooveX);
        const __m256i ToFrom = _mm256_add_epi16(_mm256_mullo_epi16(X, X), ToFromOfY);
        const __m256i ToTo = _mm256_add_epi16(_mm256_mullo_epi16(XTo, XTo), ToToOfY);
        const __m256i Abreast = _mm256_and_si256(_mm256_cmpgt_epi16(Along, Zero), _mm256_cmpgt_epi16(SquaredLength, Along));
        const __m256i ToEnd = _mm256_min_epi16(_mm256_min_epi16(ToFrom, ToTo), EndDistanceLimit);
        const __m256i Index = _mm256_blendv_epi8(ToEnd, _mm256_add_epi16(AbreastBase, Across), Abreast);
        _mm256_store_si256(reinterpret_cast<__m256i *>(Indexes + K * 16), _mm256_add_epi16(Index, K == 0 ? FirstBand : Band));
    }
    const std::uint8_t *TableLevels = Table.Levels.data();
#pragma GCC unroll 32
    for (int K = 0; K < TTileLevels::RowStride; ++K)
        Levels[K] = TableLevels[Indexes[K]];

    const __m256i Row = _mm256_load_si256(reinterpret_cast<const __m256i *>(Levels));
    const auto UndecidedBytes = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(Row, Zero)));
    return UndecidedBytes & ((1u << NativeTileSize) - 1);
}

// Writes 16 levels as 48 bytes, each level three times.
__attribute__((target("avx2"))) void WriteTriplets(__m128i Levels, std::uint8_t *Out)
{
    const __m128i First = _mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
    const __m128i Second = _mm_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
    const __m128i Third = _mm_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(Out), _mm_shuffle_epi8(Levels, First));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(Out + 16), _mm_shuffle_epi8(Levels, Second));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(Out + 32), _mm_shuffle_epi8(Levels, Third));
}

// Each tile's row as pixels 0 to 15, then 14 to 29, so that nothing is
// written past it.
__attribute__((target("avx2"))) void WriteRowsAvx2(std::span<const TTileLevels *const> Tiles, int FirstRow, int EndRow, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    constexpr int SecondHalf = NativeTileSize - 16;
    for (int J = FirstRow; J < EndRow; ++J) {
        std::uint8_t *Pixels = Origin + (J - FirstRow) * BytesPerLine;
        for (const TTileLevels *Tile : Tiles) {
            const std::uint8_t *Row = Tile->Row(J);
            WriteTriplets(_mm_loadu_si128(reinterpret_cast<const __m128i *>(Row)), Pixels);
            WriteTriplets(_mm_loadu_si128(reinterpret_cast<const __m128i *>(Row + SecondHalf)), Pixels + SecondHalf * 3);
            Pixels += NativeTileSize * 3;
        }
    }
}

} // namespace

constexpr TShadeKernels Avx2Kernels{ShadeLevelsByRows<ShadeRowAvx2>, WriteRowsAvx2};

#endif
