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

// Writes row J of the tile at Row as R, G, B and returns a bit for each pixel
// (bit I for column I) whose word is undecided; those pixels are left to the
// caller.
//
// Each pixel's word comes from its offset (X, Y) from the groove's start. Its
// projection on the groove, Along, lies strictly between 0 and the squared
// length exactly when the foot of the perpendicular falls strictly inside the
// groove; the distance is then |c| / sqrt(A) with c the cross product. On
// either bound, and beyond, it is the distance to the nearer end.
using TRowShader = std::uint32_t (*)(const TTileGeometry &Tile, int J, std::uint8_t *Row);

std::uint32_t ShadeRowScalar(const TTileGeometry &Tile, int J, std::uint8_t *Row)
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
        std::memcpy(Row + I * 3, &Word, 3);
        Undecided |= std::uint32_t{Word == TShadeTables::Undecided} << I;
    }
    return Undecided;
}

#ifdef PAVER_AVX2_ROWS

// Writes 16 levels as 48 bytes, each level three times.
__attribute__((target("avx2"))) void StoreTriplets(__m128i Levels, std::uint8_t *Out)
{
    const __m128i First = _mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
    const __m128i Second = _mm_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
    const __m128i Third = _mm_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(Out), _mm_shuffle_epi8(Levels, First));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(Out + 16), _mm_shuffle_epi8(Levels, Second));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(Out + 32), _mm_shuffle_epi8(Levels, Third));
}

// ShadeRowScalar eight pixels at a time: the same indexes, then the levels
// spread to R, G, B with shuffles. Lanes 30 and 31 are computed and dropped;
// their indexes stay inside the words.
__attribute__((target("avx2"))) std::uint32_t ShadeRowAvx2(const TTileGeometry &Tile, int J, std::uint8_t *Row)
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

    // Gather instructions are slower than plain loads on some processors,
    // so the indexes go through memory.
    alignas(32) std::int32_t Indexes[32];
    for (int K = 0; K < 4; ++K) {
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
    alignas(32) std::uint8_t LevelBytes[32];
    for (int K = 0; K < 32; ++K)
        LevelBytes[K] = LevelOf(Tile.Words[Indexes[K]]);
    const __m256i Levels = _mm256_load_si256(reinterpret_cast<const __m256i *>(LevelBytes));

    const __m128i Pixels0To15 = _mm256_castsi256_si128(Levels);
    const __m128i Pixels14To29 = _mm_alignr_epi8(_mm256_extracti128_si256(Levels, 1), Pixels0To15, 14);
    StoreTriplets(Pixels0To15, Row);
    StoreTriplets(Pixels14To29, Row + 14 * 3);

    const auto UndecidedBytes = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(Levels, Zero)));
    return UndecidedBytes & ((1u << TileSize) - 1);
}

#endif

TRowShader WidestRowShader()
{
#ifdef PAVER_AVX2_ROWS
    if (__builtin_cpu_supports("avx2"))
        return ShadeRowAvx2;
#endif
    return ShadeRowScalar;
}

void WriteTileWith(TRowShader ShadeRow, TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    const TTileGeometry Tile(Groove);
    for (int J = 0; J < TileSize; ++J) {
        std::uint8_t *Row = Origin + J * BytesPerLine;
        for (std::uint32_t Undecided = ShadeRow(Tile, J, Row); Undecided != 0; Undecided &= Undecided - 1) {
            const int I = std::countr_zero(Undecided);
            const TSimpleCoords2D Pixel{static_cast<long double>(I), static_cast<long double>(J)};
            const std::uint8_t Shade = Tile.Tables.Shade(DistancePointToSegment(Pixel, Tile.From, Tile.To));
            std::memset(Row + I * 3, I < EdgeBandWidth || J < EdgeBandWidth ? Tile.Tables.Banded(Shade) : Shade, 3);
        }
    }
}

} // namespace

void WriteTileFromTables(TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    static const TRowShader ShadeRow = WidestRowShader();
    WriteTileWith(ShadeRow, Groove, Origin, BytesPerLine);
}

void WriteTileFromTablesScalar(TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    WriteTileWith(ShadeRowScalar, Groove, Origin, BytesPerLine);
}
