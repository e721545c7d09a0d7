#include "tiles/tilevariation.h"

#include <cmath>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define PAVER_X86_BRIGHTEN 1
#include <immintrin.h>
#endif

namespace {

// SplitMix64 (Steele, Lea and Flood, 2014): a 64-bit state that advances by
// Gamma, each output that state mixed.
constexpr std::uint64_t Gamma = 0x9e3779b97f4a7c15;

std::uint64_t Mixed(std::uint64_t Z)
{
    Z = (Z ^ (Z >> 30)) * 0xbf58476d1ce4e5b9;
    Z = (Z ^ (Z >> 27)) * 0x94d049bb133111eb;
    return Z ^ (Z >> 31);
}

// Count bytes through the table, in place.
void BrightenPlain(const TTileVariation::TChannelTable &Table, std::uint8_t *Bytes, std::size_t Count)
{
    for (std::size_t Byte = 0; Byte < Count; ++Byte)
        Bytes[Byte] = Table[Bytes[Byte]];
}

#ifdef PAVER_X86_BRIGHTEN
// 64 bytes at a time: two permutations of two registers of the table each,
// picked between by each byte's top bit.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void BrightenAvx512(const TTileVariation::TChannelTable &Table, std::uint8_t *Bytes,
    std::size_t Count)
{
    const __m512i Quarter0 = _mm512_loadu_si512(Table.data()), Quarter1 = _mm512_loadu_si512(Table.data() + 64);
    const __m512i Quarter2 = _mm512_loadu_si512(Table.data() + 128), Quarter3 = _mm512_loadu_si512(Table.data() + 192);
    for (std::size_t At = 0; At < Count; At += 64) {
        const std::size_t Left = Count - At;
        const __mmask64 Lanes = Left >= 64 ? ~__mmask64{0} : (__mmask64{1} << Left) - 1;
        const __m512i Index = _mm512_maskz_loadu_epi8(Lanes, Bytes + At);
        const __m512i Low = _mm512_permutex2var_epi8(Quarter0, Index, Quarter1);
        const __m512i High = _mm512_permutex2var_epi8(Quarter2, Index, Quarter3);
        _mm512_mask_storeu_epi8(Bytes + At, Lanes, _mm512_mask_blend_epi8(_mm512_movepi8_mask(Index), Low, High));
    }
}
#endif

using TBrighten = void (*)(const TTileVariation::TChannelTable &Table, std::uint8_t *Bytes, std::size_t Count);

// The widest way that the processor has.
TBrighten WidestBrighten()
{
#ifdef PAVER_X86_BRIGHTEN
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi"))
        return BrightenAvx512;
#endif
    return BrightenPlain;
}

} // namespace

TTileVariation::TTileVariation(double Amount, std::uint32_t Seed, std::uint32_t Pavement)
    : FAmount(Amount), FPavementKey(Mixed((std::uint64_t{Seed} << 32 | Pavement) + Gamma))
{
    if (IsNone())
        return;
    FTables.resize(BrightnessLevels);
    for (int Level = 0; Level < BrightnessLevels; ++Level) {
        const double Factor = BrightnessFactor(Amount, Level);
        for (int Channel = 0; Channel < 256; ++Channel)
            FTables[static_cast<std::size_t>(Level)][static_cast<std::size_t>(Channel)] = Brighten(static_cast<std::uint8_t>(Channel), Factor);
    }
}

const TTileVariation &TTileVariation::None()
{
    static const TTileVariation NoVariation;
    return NoVariation;
}

TTileVariation::TDraws TTileVariation::Draws(int Column, int Row) const
{
    const std::uint64_t State = FPavementKey ^ (std::uint64_t{static_cast<std::uint32_t>(Column)} << 32 | static_cast<std::uint32_t>(Row));
    const std::uint64_t First = Mixed(State + Gamma), Second = Mixed(State + 2 * Gamma);
    return {static_cast<int>(First >> 56), static_cast<double>(Second >> 11) * 0x1p-53};
}

double TTileVariation::BrightnessFactor(double Amount, int Level)
{
    return Amount * (2 * Level - 255) / 255;
}

std::uint8_t TTileVariation::Brighten(std::uint8_t Channel, double Factor)
{
    const double Value = Channel;
    // std::nearbyint rounds as the current mode does: to nearest, ties to even.
    return static_cast<std::uint8_t>(std::nearbyint(Factor < 0 ? Value * (1 + Factor) : Value + (255 - Value) * Factor));
}

double TTileVariation::HeightFactor(int Column, int Row) const
{
    return 1 - FAmount * Draws(Column, Row).Depth;
}

void TTileVariation::BrightenRows(int FirstColumn, std::size_t Count, int Row, TTileScale Scale, int Rows, std::uint8_t *Origin,
    std::ptrdiff_t BytesPerLine) const
{
    static const TBrighten Brighten = WidestBrighten();
    const std::int64_t FirstX = Scale.FirstPixel(FirstColumn);
    for (std::size_t Tile = 0; Tile < Count; ++Tile) {
        const int Column = FirstColumn + static_cast<int>(Tile);
        const TChannelTable &Table = BrightnessTable(Draws(Column, Row).Brightness);
        std::uint8_t *TileOrigin = Origin + (Scale.FirstPixel(Column) - FirstX) * 3;
        const auto TileBytes = static_cast<std::size_t>(Scale.PixelsOf(Column)) * 3;
        for (int Line = 0; Line < Rows; ++Line)
            Brighten(Table, TileOrigin + Line * BytesPerLine, TileBytes);
    }
}

void TTileVariation::LowerHeights(int FirstColumn, std::size_t Count, int Row, TTileScale Scale, int Rows, double *Origin,
    std::ptrdiff_t RowStride) const
{
    const std::int64_t FirstX = Scale.FirstPixel(FirstColumn);
    for (std::size_t Tile = 0; Tile < Count; ++Tile) {
        const int Column = FirstColumn + static_cast<int>(Tile);
        const double Factor = HeightFactor(Column, Row);
        const int Size = Scale.PixelsOf(Column);
        for (int Line = 0; Line < Rows; ++Line) {
            double *Heights = Origin + (Scale.FirstPixel(Column) - FirstX) + Line * RowStride;
            for (int X = 0; X < Size; ++X)
                Heights[X] *= Factor;
        }
    }
}

std::uint64_t TTileVariation::MemoryBytes(double Amount)
{
    return Amount == 0 ? 0 : std::uint64_t{BrightnessLevels} * sizeof(TChannelTable);
}
