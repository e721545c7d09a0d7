#include "tiles/tilevariation.h"

#include "tests/support/casename.h"

#include "tests/render/definedvariation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

namespace {

// The reference generator gives the outputs its authors publish for the
// state 0, so that the draws below are SplitMix64's.
TEST(TileVariation, ReferenceGeneratorIsSplitMix64)
{
    TReferenceSplitMix64 Generator{0};
    EXPECT_EQ(Generator.Next(), 0xe220a8397b1dcdafu);
    EXPECT_EQ(Generator.Next(), 0x6e789e6aa1b965f4u);
    EXPECT_EQ(Generator.Next(), 0x06c45d188009454fu);
}

struct TPlace {
    std::uint32_t Seed, Pavement;
    int Column, Row;
};

void PrintTo(const TPlace &Place, std::ostream *Stream)
{
    *Stream << "seed " << Place.Seed << " pavement " << Place.Pavement << " tile " << Place.Column << ", " << Place.Row;
}

class TileDraws : public testing::TestWithParam<TPlace> {};

// Each tile's draws from the seed, the pavement's number and its place
// alone, whatever the amount.
TEST_P(TileDraws, AreThoseOfItsPlace)
{
    const TPlace &Place = GetParam();
    const TDefinedDraws Expected = DefinedDraws(Place.Seed, Place.Pavement, Place.Column, Place.Row);
    for (const double Amount : {0.0, 0.3, 1.0}) {
        const TTileVariation Variation(Amount, Place.Seed, Place.Pavement);
        const TTileVariation::TDraws Draws = Variation.Draws(Place.Column, Place.Row);
        EXPECT_EQ(Draws.Brightness, Expected.Brightness) << Amount;
        EXPECT_EQ(Draws.Depth, Expected.Depth) << Amount;
        EXPECT_EQ(Variation.HeightFactor(Place.Column, Place.Row), 1 - Amount * Expected.Depth) << Amount;
    }
}

constexpr int LastPlace = std::numeric_limits<std::int32_t>::max() - 1;
INSTANTIATE_TEST_SUITE_P(Places, TileDraws,
    testing::Values(TPlace{0, 1, 0, 0}, TPlace{0, 1, 1, 0}, TPlace{0, 1, 0, 1}, TPlace{11, 1, 2, 1}, TPlace{11, 2, 2, 1},
        TPlace{std::numeric_limits<std::uint32_t>::max(), 1'000'000, LastPlace, LastPlace}, TPlace{2026, 1, LastPlace, 0}), PrintedCaseName<TPlace>);

// The levels spread over all 256 in a large pavement, and the depths over
// [0, 1): neighbours do not draw alike.
TEST(TileVariation, DrawsSpreadOverTheirRanges)
{
    const TTileVariation Variation(0.5, 7, 1);
    std::vector<int> Levels(256);
    double Deepest = 0, Shallowest = 1;
    for (int Column = 0; Column < 128; ++Column)
        for (int Row = 0; Row < 128; ++Row) {
            const TTileVariation::TDraws Draws = Variation.Draws(Column, Row);
            ++Levels[static_cast<std::size_t>(Draws.Brightness)];
            Deepest = std::max(Deepest, Draws.Depth);
            Shallowest = std::min(Shallowest, Draws.Depth);
        }
    // 64 expected at each level.
    for (std::size_t Level = 0; Level < Levels.size(); ++Level)
        EXPECT_TRUE(Levels[Level] > 25 && Levels[Level] < 110) << Level << ": " << Levels[Level];
    EXPECT_GT(Deepest, 0.999);
    EXPECT_LT(Shallowest, 0.001);
}

// Worked values: the darkest and lightest levels of the most variation are
// black and white; at 0.3, 128 darkens to 128 x 0.7 = 89.6, 90, and lightens
// to 128 + 127 x 0.3 = 166.1, 166.
TEST(TileVariation, BrightensByWorkedValues)
{
    EXPECT_EQ(TTileVariation::BrightnessFactor(0.3, 0), -0.3);
    EXPECT_EQ(TTileVariation::BrightnessFactor(0.3, 255), 0.3);
    EXPECT_EQ(TTileVariation::Brighten(128, -0.3), 90);
    EXPECT_EQ(TTileVariation::Brighten(128, 0.3), 166);
    for (const int Channel : {0, 1, 128, 254, 255}) {
        EXPECT_EQ(TTileVariation::Brighten(static_cast<std::uint8_t>(Channel), -1), 0) << Channel;
        EXPECT_EQ(TTileVariation::Brighten(static_cast<std::uint8_t>(Channel), 1), 255) << Channel;
    }
    // 0.5 x 5 = 2.5 and 250 + 5 x 0.5 = 252.5: ties, to even.
    EXPECT_EQ(TTileVariation::Brighten(5, -0.5), 2);
    EXPECT_EQ(TTileVariation::Brighten(250, 0.5), 252);
}

// The tables hold the definition's channel of every level and value.
TEST(TileVariation, TablesHoldEveryLevelsChannels)
{
    for (const double Amount : {0.3, 1.0, 0.002}) {
        const TTileVariation Variation(Amount, 1, 1);
        for (int Level = 0; Level < 256; ++Level)
            for (int Channel = 0; Channel < 256; ++Channel)
                ASSERT_EQ(Variation.BrightnessTable(Level)[static_cast<std::size_t>(Channel)],
                    DefinedBrightened(static_cast<std::uint8_t>(Channel), Amount, Level))
                    << Amount << " " << Level << " " << Channel;
    }
}

// Rows of tiles of any width, beside bytes that are not theirs, take each
// tile's table (the widest way the processor has, 64 bytes at a time, and
// the bytes left over).
TEST(TileVariation, BrightensRowsOfTilesOfAnyWidth)
{
    const TTileVariation Variation(0.6, 3, 1);
    for (const int TileSize : {1, 7, 21, 22, 30, 43, 64, 256}) {
        constexpr int Count = 5, Rows = 3, FirstColumn = 2, Row = 4;
        const std::ptrdiff_t BytesPerLine = std::ptrdiff_t{Count} * TileSize * 3 + 17;
        std::vector<std::uint8_t> Bytes(static_cast<std::size_t>(BytesPerLine * Rows));
        for (std::size_t Byte = 0; Byte < Bytes.size(); ++Byte)
            Bytes[Byte] = static_cast<std::uint8_t>(Byte * 37 + Byte / 256);
        std::vector<std::uint8_t> Expected = Bytes;
        for (std::size_t Byte = 0; Byte < Expected.size(); ++Byte) {
            const auto InLine = static_cast<std::ptrdiff_t>(Byte) % BytesPerLine;
            if (InLine < std::ptrdiff_t{Count} * TileSize * 3) {
                const int Level = DefinedDraws(3, 1, FirstColumn + static_cast<int>(InLine / (TileSize * 3)), Row).Brightness;
                Expected[Byte] = DefinedBrightened(Expected[Byte], 0.6, Level);
            }
        }
        Variation.BrightenRows(FirstColumn, Count, Row, TTileScale(TileSize), Rows, Bytes.data(), BytesPerLine);
        EXPECT_EQ(Bytes, Expected) << TileSize;
    }
}

} // namespace
