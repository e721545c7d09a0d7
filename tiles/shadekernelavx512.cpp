// The kernel with AVX-512: two rows in one register.
#include "tiles/shadekernels.h"

#ifdef PAVER_X86_KERNELS

#include "tiles/shadetables.h"
#include "tiles/tilepainter.h"

#include <immintrin.h>

#include <array>

#define PAVER_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi")))

namespace {

// The table as seven blocks of 128 levels, two registers each, which one
// permutation reads by the index's low seven bits; bits 7 to 9 pick the block.
constexpr int BlockCount = 7;
constexpr int BlockLength = 128;
static_assert(AbreastIndexBase + TShadeTables::CrossReadLength == BlockCount * BlockLength);

struct TLevelBlocks {
    __m512i Low[BlockCount], High[BlockCount];
};

PAVER_AVX512 TLevelBlocks LoadBlocks(const std::uint8_t *ByEndDistance, const std::uint8_t *ByCross)
{
    TLevelBlocks Blocks;
    for (int Block = 0; Block < BlockCount; ++Block) {
        const std::uint8_t *Levels = Block * BlockLength < AbreastIndexBase ? ByEndDistance + Block * BlockLength : ByCross + (Block * BlockLength - AbreastIndexBase);
        Blocks.Low[Block] = _mm512_loadu_si512(Levels);
        Blocks.High[Block] = _mm512_loadu_si512(Levels + BlockLength / 2);
    }
    return Blocks;
}

PAVER_AVX512 __m512i Words(int Value)
{
    return _mm512_set1_epi16(static_cast<short>(Value));
}

PAVER_AVX512 __m512i Bytes(int Value)
{
    return _mm512_set1_epi8(static_cast<char>(Value));
}

// Picks the byte at Offset (0 low, 1 high) of each 16-bit lane of two
// registers, the first register's in the low half.
template <int Offset> constexpr std::array<std::uint8_t, 64> BytePicks()
{
    std::array<std::uint8_t, 64> Picks{};
    for (int Lane = 0; Lane < 64; ++Lane)
        Picks[static_cast<std::size_t>(Lane)] = static_cast<std::uint8_t>(2 * Lane + Offset);
    return Picks;
}
alignas(64) constexpr std::array<std::uint8_t, 64> LowBytePicks = BytePicks<0>();
alignas(64) constexpr std::array<std::uint8_t, 64> HighBytePicks = BytePicks<1>();

PAVER_AVX512 __m512i PackBytes(__m512i First, __m512i Second, const std::array<std::uint8_t, 64> &Picks)
{
    return _mm512_permutex2var_epi8(First, _mm512_load_si512(Picks.data()), Second);
}

// The geometry of a tile's pixels that does not change from row to row, in
// 32 lanes of 16 bits, one per column; lanes 30 and 31 are computed and
// dropped, and their indexes stay inside the table.
struct TColumnTerms {
    PAVER_AVX512 explicit TColumnTerms(const TTileGeometry &Tile)
    {
        alignas(64) std::int16_t Columns[32];
        for (int I = 0; I < 32; ++I)
            Columns[I] = static_cast<std::int16_t>(I - Tile.FromX);
        const __m512i X = _mm512_load_si512(Columns);
        const __m512i XTo = _mm512_sub_epi16(X, Words(Tile.GrooveX));
        Along = _mm512_mullo_epi16(X, Words(Tile.GrooveX));
        Cross = _mm512_mullo_epi16(X, Words(Tile.GrooveY));
        ToFrom = _mm512_mullo_epi16(X, X);
        ToTo = _mm512_mullo_epi16(XTo, XTo);
    }

    __m512i Along, Cross, ToFrom, ToTo;
};

// The table index of each pixel of row J.
PAVER_AVX512 __m512i RowIndexes(const TTileGeometry &Tile, const TColumnTerms &Columns, int CrossLimit, int J)
{
    const int Y = J - Tile.FromY;
    const int YTo = Y - Tile.GrooveY;
    const __m512i Along = _mm512_add_epi16(Columns.Along, Words(Y * Tile.GrooveY));
    const __mmask32 Abreast =
        _mm512_mask_cmplt_epi16_mask(_mm512_cmpgt_epi16_mask(Along, _mm512_setzero_si512()), Along, Words(Tile.SquaredLength));
    const __m512i Across = _mm512_min_epi16(_mm512_abs_epi16(_mm512_sub_epi16(Columns.Cross, Words(Y * Tile.GrooveX))), Words(CrossLimit));
    const __m512i ToFrom = _mm512_add_epi16(Columns.ToFrom, Words(Y * Y));
    const __m512i ToTo = _mm512_add_epi16(Columns.ToTo, Words(YTo * YTo));
    const __m512i ToEnd = _mm512_min_epi16(_mm512_min_epi16(ToFrom, ToTo), Words(TShadeTables::EndDistanceLimit));
    return _mm512_mask_blend_epi16(Abreast, ToEnd, _mm512_add_epi16(Across, Words(AbreastIndexBase)));
}

// The level at each of 64 indexes, split into their low bytes and high bytes.
PAVER_AVX512 __m512i LookUp(const TLevelBlocks &Blocks, __m512i LowBytes, __m512i HighBytes)
{
    __m512i Found[BlockCount];
    for (int Block = 0; Block < BlockCount; ++Block)
        Found[Block] = _mm512_permutex2var_epi8(Blocks.Low[Block], LowBytes, Blocks.High[Block]);
    const __mmask64 Bit7 = _mm512_movepi8_mask(LowBytes);
    const __mmask64 Bit8 = _mm512_test_epi8_mask(HighBytes, Bytes(1));
    const __mmask64 Bit9 = _mm512_test_epi8_mask(HighBytes, Bytes(2));
    const __m512i From0To3 = _mm512_mask_blend_epi8(Bit8, _mm512_mask_blend_epi8(Bit7, Found[0], Found[1]),
        _mm512_mask_blend_epi8(Bit7, Found[2], Found[3]));
    const __m512i From4To6 = _mm512_mask_blend_epi8(Bit8, _mm512_mask_blend_epi8(Bit7, Found[4], Found[5]), Found[6]);
    return _mm512_mask_blend_epi8(Bit9, From0To3, From4To6);
}

// Picks for writing a tile's row of levels as pixels, each level three
// times: 64 bytes, then the last 32 of its 90, which overlap them.
constexpr int LastPartOffset = NativeTileSize * 3 - 32;
template <std::size_t Length, int First> constexpr std::array<std::uint8_t, Length> TripletPicks()
{
    std::array<std::uint8_t, Length> Picks{};
    for (std::size_t Byte = 0; Byte < Length; ++Byte)
        Picks[Byte] = static_cast<std::uint8_t>((First + static_cast<int>(Byte)) / 3);
    return Picks;
}
alignas(64) constexpr std::array<std::uint8_t, 64> FirstPartPicks = TripletPicks<64, 0>();
alignas(32) constexpr std::array<std::uint8_t, 32> LastPartPicks = TripletPicks<32, LastPartOffset>();

// Which lanes of a row lie in the edge band.
constexpr std::uint32_t BandLanes(int J)
{
    return J < NativeBandPixels ? ~std::uint32_t{0} : (std::uint32_t{1} << NativeBandPixels) - 1;
}

// Two rows at a time, one 64-byte register of levels.
PAVER_AVX512 bool ShadeLevels(const TShadeTables &Tables, const TTileGeometry &Tile, TTileLevels &Levels, TUndecidedPixels &Undecided)
{
    static_assert(TTileLevels::RowStride == 32 && NativeTileSize % 2 == 0);
    const int CrossLimit = Tables.CrossLimit(Tile.SquaredLength);
    const TLevelBlocks Blocks = LoadBlocks(Tables.ByEndDistance(false), Tables.ByCross(Tile.SquaredLength, Tile.AxisAligned, false));
    const __m512i Banded = _mm512_loadu_si512(Tables.BandedBlock());
    const TColumnTerms Columns(Tile);
    constexpr std::uint32_t RowLanes = (std::uint32_t{1} << NativeTileSize) - 1;
    std::uint32_t Any = 0;
    for (int J = 0; J < NativeTileSize; J += 2) {
        const __m512i First = RowIndexes(Tile, Columns, CrossLimit, J);
        const __m512i Second = RowIndexes(Tile, Columns, CrossLimit, J + 1);
        __m512i Pair = LookUp(Blocks, PackBytes(First, Second, LowBytePicks), PackBytes(First, Second, HighBytePicks));

        const __mmask64 Unknown = _mm512_testn_epi8_mask(Pair, Pair);
        Undecided[J] = static_cast<std::uint32_t>(Unknown) & RowLanes;
        Undecided[J + 1] = static_cast<std::uint32_t>(Unknown >> 32) & RowLanes;
        Any |= Undecided[J] | Undecided[J + 1];

        const __mmask64 Band = _cvtu64_mask64(BandLanes(J) | std::uint64_t{BandLanes(J + 1)} << 32);
        Pair = _mm512_mask_permutexvar_epi8(Pair, Band, Pair, Banded);
        _mm512_store_si512(Levels.Row(J), Pair);
    }
    return Any != 0;
}

// Two stores a tile row: across tiles in order, wide stores are what write
// memory fastest. The permutations take the row twice, and the row is loaded
// at each width, since GCC 12's one-register permutations and its casts
// between widths read an uninitialised operand.
PAVER_AVX512 void WriteRows(std::span<const TTileLevels *const> Tiles, int FirstRow, int EndRow, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    const __m512i FirstPicks = _mm512_load_si512(FirstPartPicks.data());
    const __m256i LastPicks = _mm256_load_si256(reinterpret_cast<const __m256i *>(LastPartPicks.data()));
    for (int J = FirstRow; J < EndRow; ++J) {
        std::uint8_t *Pixels = Origin + (J - FirstRow) * BytesPerLine;
        for (const TTileLevels *Tile : Tiles) {
            const __m256i Row = _mm256_load_si256(reinterpret_cast<const __m256i *>(Tile->Row(J)));
            const __m512i WideRow = _mm512_maskz_loadu_epi8(_cvtu64_mask64(~std::uint32_t{0}), Tile->Row(J));
            _mm512_storeu_si512(Pixels, _mm512_permutex2var_epi8(WideRow, FirstPicks, WideRow));
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(Pixels + LastPartOffset), _mm256_permutex2var_epi8(Row, LastPicks, Row));
            Pixels += NativeTileSize * 3;
        }
    }
}

} // namespace

constexpr TShadeKernels Avx512Kernels{ShadeLevels, WriteRows};

#endif
