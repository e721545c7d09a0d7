#include "tiles/tilesampling.h"

#include "tests/tiles/storedtilehashes.h"
#include "tests/tiles/tilewritercases.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

class EveryTileAtEverySize : public testing::TestWithParam<std::tuple<TTileWriterCase, TStoredSize>> {};

TEST_P(EveryTileAtEverySize, MatchesThePlainPainter)
{
    const auto &[Case, Size] = GetParam();
    const TTileBandWriter Writer = Case.Make(Size.TileSize);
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

} // namespace
