#include "tilefromtables.h"

#include "lutils_unit.h"
#include "shadetables.h"
#include "tilepainter.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define PAVER_AVX2_ROWS 1
#endif

namespace {

// A tile's groove in integers: both ends lie on whole pixels, so all the
// geometry is exact.
struct TTileGeometry {
    explicit TTileGeometry(TGroove Groove)
        : From(GrooveStart(Groove)), To(GrooveEnd(Groove)), FromX(static_cast<int>(From.X)), FromY(static_cast<int>(From.Y)),
          GrooveX(static_cast<int>(To.X) - FromX), GrooveY(static_cast<int>(To.Y) - FromY),
          SquaredLength(GrooveX * GrooveX + GrooveY * GrooveY), Tables(ShadeTables()), Words(Tables.Words()),
          CrossBase(Tables.CrossBase(SquaredLength)), CrossLimit(Tables.CrossLimit(SquaredLength)),
          BandOffset(Tables.BandOffset())
    {
    }

    TSimpleCoords2D From, To;
    int FromX, FromY, GrooveX, GrooveY, SquaredLength;
    const TShadeTables &Tables;
    const TGreyWord *Words;
    int CrossBase, CrossLimit, BandOffset;
};

// The row kernels, in a scalar and a vector version:
// - ShadeRow writes the levels of row J and returns a bit for each pixel
//   (bit I for column I) whose word is undecided; those are left to the caller.
//   Each pixel's word comes from its offset (X, Y) from the groove's start.
//   Its projection on the groove, Along, lies strictly between 0 and the
//   squared length exactly when the foot of the perpendicular falls strictly
//   inside the groove; the distance is then |c| / sqrt(A) with c the cross
//   product. On either bound, and beyond, it is the distance to the nearer end.
// - WriteRow writes a row of levels as R, G, B pixels.
struct TRowKernels {
    std::uint32_t (*ShadeRow)(const TTileGeometry &Tile, int J, std::uint8_t *Levels);
    void (*WriteRow)(const std::uint8_t *Levels, std::uint8_t *Row);
};

std::uint32_t ShadeRowScalar(const TTileGeometry &Tile, int J, std::uint8_t *Levels)
{
    const int Y = J - Tile.FromY;
    std::uint32_t Undecided = 0;
    for (int I = 0; I < TileSize; ++I) {
        const int X = I - Tile.FromX;
        const int Along = X * Tile.GrooveX + Y * Tile.GrooveY;
        const int Across = std::min(std::abs(X * Tile.GrooveY - Y * Tile.GrooveX), Tile.CrossLimit);
        const int ToFrom = X * X + Y * Y;
        const int ToTo = (X - Tile.GrooveX) * (X - Tile.GrooveX) + (Y - Tile.GrooveY) * (Y - Tile.GrooveY);
        const bool Abreast = Along > 0 && Along < Tile.SquaredLength;
        const bool InBand = I < EdgeBandWidth || J < EdgeBandWidth;
        const int Index = (Abreast ? Tile.CrossBase + Across : std::min(ToFrom, ToTo)) + (InBand ? Tile.BandOffset : 0);
        const TGreyWord Word = Tile.Words[Index];
        Levels[I] = LevelOf(Word);
        Undecided |= std::uint32_t{Word == TShadeTables::Undecided} << I;
    }
    return Undecided;
}

void WriteRowScalar(const std::uint8_t *Levels, std::uint8_t *Row)
{
    for (int I = 0; I < TileSize; ++I)
        std::memset(Row + I * 3, Levels[I], 3);
}

constexpr TRowKernels ScalarKernels{ShadeRowScalar, WriteRowScalar};

#ifdef PAVER_AVX2_ROWS

// ShadeRowScalar eight pixels at a time. Lanes 30 and 31 are computed and
// dropped; their indexes stay inside the words. Gather instructions are
// slower than plain loads on some processors, so the indexes go through
// memory.
__attribute__((target("avx2"))) std::uint32_t ShadeRowAvx2(const TTileGeometry &Tile, int J, std::uint8_t *Levels)
{
    const int Y = J - Tile.FromY;
    const int YTo = Y - Tile.GrooveY;
    const __m256i GrooveX = _mm256_set1_epi32(Tile.GrooveX);
    const __m256i GrooveY = _mm256_set1_epi32(Tile.GrooveY);
    const __m256i AlongOfY = _mm256_set1_epi32(Y * Tile.GrooveY);
    const __m256i CrossOfY = _mm256_set1_epi32(Y * Tile.GrooveX);
    const __m256i ToFromOfY = _mm256_set1_epi32(Y * Y);
    const __m256i ToToOfY = _mm256_set1_epi32(YTo * YTo);
    const __m256i Zero = _mm256_setzero_si256();
    const __m256i SquaredLength = _mm256_set1_epi32(Tile.SquaredLength);
    const __m256i CrossBase = _mm256_set1_epi32(Tile.CrossBase);
    const __m256i CrossLimit = _mm256_set1_epi32(Tile.CrossLimit);
    const int RowBand = J < EdgeBandWidth ? Tile.BandOffset : 0;
    const __m256i Band = _mm256_set1_epi32(RowBand);
    const __m256i FirstBand = _mm256_setr_epi32(Tile.BandOffset, Tile.BandOffset, RowBand, RowBand, RowBand, RowBand, RowBand, RowBand);

    alignas(32) std::int32_t Indexes[TTileLevels::RowStride];
    for (int K = 0; K < TTileLevels::RowStride / 8; ++K) {
        const __m256i X = _mm256_sub_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(Tile.FromX - K * 8));
        const __m256i Along = _mm256_add_epi32(_mm256_mullo_epi32(X, GrooveX), AlongOfY);
        const __m256i Cross = _mm256_sub_epi32(_mm256_mullo_epi32(X, GrooveY), CrossOfY);
        const __m256i Across = _mm256_min_epi32(_mm256_abs_epi32(Cross), CrossLimit);
        const __m256i XTo = _mm256_sub_epi32(X, GrooveX);
        const __m256i ToFrom = _mm256_add_epi32(_mm256_mullo_epi32(X, X), ToFromOfY);
        const __m256i ToTo = _mm256_add_epi32(_mm256_mullo_epi32(XTo, XTo), ToToOfY);
        const __m256i Abreast = _mm256_and_si256(_mm256_cmpgt_epi32(Along, Zero), _mm256_cmpgt_epi32(SquaredLength, Along));
        const __m256i Index = _mm256_blendv_epi8(_mm256_min_epi32(ToFrom, ToTo), _mm256_add_epi32(CrossBase, Across), Abreast);
        _mm256_store_si256(reinterpret_cast<__m256i *>(Indexes + K * 8), _mm256_add_epi32(Index, K == 0 ? FirstBand : Band));
    }
    const TGreyWord *Words = Tile.Words;
#pragma GCC unroll 32
    for (int K = 0; K < TTileLevels::RowStride; ++K)
        Levels[K] = LevelOf(Words[Indexes[K]]);

    const __m256i Row = _mm256_load_si256(reinterpret_cast<const __m256i *>(Levels));
    const auto UndecidedBytes = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(Row, Zero)));
    return UndecidedBytes & ((1u << TileSize) - 1);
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

// Pixels 0 to 15, then 14 to 29, so that nothing is written past the row.
__attribute__((target("avx2"))) void WriteRowAvx2(const std::uint8_t *Levels, std::uint8_t *Row)
{
    constexpr int SecondHalf = TileSize - 16;
    WriteTriplets(_mm_loadu_si128(reinterpret_cast<const __m128i *>(Levels)), Row);
    WriteTriplets(_mm_loadu_si128(reinterpret_cast<const __m128i *>(Levels + SecondHalf)), Row + SecondHalf * 3);
}

constexpr TRowKernels Avx2Kernels{ShadeRowAvx2, WriteRowAvx2};

#endif

const TRowKernels &WidestKernels()
{
#ifdef PAVER_AVX2_ROWS
    static const TRowKernels &Kernels = __builtin_cpu_supports("avx2") ? Avx2Kernels : ScalarKernels;
#else
    static const TRowKernels &Kernels = ScalarKernels;
#endif
    return Kernels;
}

void ShadeTileWith(const TRowKernels &Kernels, TGroove Groove, TTileLevels &Levels)
{
    const TTileGeometry Tile(Groove);
    for (int J = 0; J < TileSize; ++J) {
        std::uint8_t *Row = Levels.Row(J);
        for (std::uint32_t Undecided = Kernels.ShadeRow(Tile, J, Row); Undecided != 0; Undecided &= Undecided - 1) {
            const int I = std::countr_zero(Undecided);
            const TSimpleCoords2D Pixel{static_cast<long double>(I), static_cast<long double>(J)};
            const std::uint8_t Shade = Tile.Tables.Shade(DistancePointToSegment(Pixel, Tile.From, Tile.To));
            Row[I] = I < EdgeBandWidth || J < EdgeBandWidth ? Tile.Tables.Banded(Shade) : Shade;
        }
    }
}

void WriteLevelsWith(const TRowKernels &Kernels, const TTileLevels &Levels, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    for (int J = 0; J < TileSize; ++J)
        Kernels.WriteRow(Levels.Row(J), Origin + J * BytesPerLine);
}

} // namespace

void ShadeTile(TGroove Groove, TTileLevels &Levels)
{
    ShadeTileWith(WidestKernels(), Groove, Levels);
}

void WriteTileLevels(const TTileLevels &Levels, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    WriteLevelsWith(WidestKernels(), Levels, Origin, BytesPerLine);
}

void WriteTileFromTables(TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    TTileLevels Levels;
    ShadeTile(Groove, Levels);
    WriteTileLevels(Levels, Origin, BytesPerLine);
}

void WriteTileFromTablesScalar(TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    TTileLevels Levels;
    ShadeTileWith(ScalarKernels, Groove, Levels);
    WriteLevelsWith(ScalarKernels, Levels, Origin, BytesPerLine);
}
