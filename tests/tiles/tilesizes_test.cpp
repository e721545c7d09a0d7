#include "tiles/tilesampling.h"

#include "tests/tiles/storedtilehashes.h"
#include "tests/tiles/tilewritercases.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace {

class EveryTileAtEverySize : public testing::TestWithParam<std::tuple<TTileWriterCase, TStoredSize>> {};

TEST_P(EveryTileAtEverySize, MatchesThePlainPainter)
{
    const auto &[Case, Size] = GetParam();
    const TTileBandWriter Writer = Case.Make(Size.TileSize, PrimaryColor);
    if (!Writer)
        GTEST_SKIP() << "this processor lacks the instructions of " << Case.Name;
    EXPECT_EQ(HashOfEveryTile(Writer, Size.TileSize), Size.Sha256);
}

std::string CaseAndSizeName(const testing::TestParamInfo<std::tuple<TTileWriterCase, TStoredSize>> &Info)
{
    return std::string(std::get<0>(Info.param).Name) + "_" + std::to_string(std::get<1>(Info.param).TileSize);
}

INSTANTIATE_TEST_SUITE_P(AnySize, EveryTileAtEverySize,
    testing::Combine(testing::ValuesIn(AnySizeTileWriterCases), testing::ValuesIn(StoredSizes)), CaseAndSizeName);
INSTANTIATE_TEST_SUITE_P(NativeSize, EveryTileAtEverySize,
    testing::Combine(testing::ValuesIn(NativeTileWriterCases), testing::Values(StoredNativeSize)), CaseAndSizeName);

// The plain painter itself at the native size; at the other sizes it takes
// long, and tilereference_test.cpp checks it there.
INSTANTIATE_TEST_SUITE_P(Reference, EveryTileAtEverySize,
    testing::Combine(testing::Values(ReferenceTileWriterCase), testing::Values(StoredNativeSize)), CaseAndSizeName);

class EveryTileInColour : public testing::TestWithParam<std::tuple<TTileWriterCase, TStoredColour>> {};

TEST_P(EveryTileInColour, MatchesThePlainPainter)
{
    const auto &[Case, Colour] = GetParam();
    const TTileBandWriter Writer = Case.Make(Colour.TileSize, Colour.TileColor);
    if (!Writer)
        GTEST_SKIP() << Case.Name << " cannot shade this colour on this processor";
    EXPECT_EQ(HashOfEveryTile(Writer, Colour.TileSize, true), Colour.Sha256);
}

bool IsNative(const TStoredColour &Colour) { return Colour.TileSize == NativeTileSize; }

std::string CaseAndColourName(const testing::TestParamInfo<std::tuple<TTileWriterCase, TStoredColour>> &Info)
{
    const TStoredColour &Colour = std::get<1>(Info.param);
    char Hex[8];
    std::snprintf(Hex, sizeof Hex, "%02x%02x%02x", Red(Colour.TileColor), Green(Colour.TileColor), Blue(Colour.TileColor));
    return std::string(std::get<0>(Info.param).Name) + "_" + Hex + "_" + std::to_string(Colour.TileSize);
}

INSTANTIATE_TEST_SUITE_P(AnySize, EveryTileInColour,
    testing::Combine(testing::ValuesIn(AnySizeTileWriterCases), testing::ValuesIn(StoredColours)), CaseAndColourName);
INSTANTIATE_TEST_SUITE_P(NativeSize, EveryTileInColour,
    testing::Combine(testing::ValuesIn(NativeTileWriterCases),
        testing::ValuesIn(std::begin(StoredColours), std::find_if_not(std::begin(StoredColours), std::end(StoredColours), IsNative))),
    CaseAndColourName);

} // namespace
