#include "tests/tiles/storedtilehashes.h"

#include "tests/support/casename.h"
#include "tests/tiles/tilewritercases.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The stored hashes are the plain painter's: it must keep giving them, in
// every build, whatever its arithmetic.
class ReferenceAtEverySize : public testing::TestWithParam<TStoredSize> {};

TEST_P(ReferenceAtEverySize, PaintsTheStoredTiles)
{
    EXPECT_EQ(HashOfEveryTile(ReferenceWriter(GetParam().TileSize), GetParam().TileSize), GetParam().Sha256);
}

INSTANTIATE_TEST_SUITE_P(StoredSizes, ReferenceAtEverySize, testing::ValuesIn(StoredSizes),
    [](const testing::TestParamInfo<TStoredSize> &Info) { return std::to_string(Info.param.TileSize); });

class ReferenceInColour : public testing::TestWithParam<TStoredColour> {};

TEST_P(ReferenceInColour, PaintsTheStoredTiles)
{
    EXPECT_EQ(HashOfEveryTile(ReferenceWriter(GetParam().TileSize, GetParam().TileColor), GetParam().TileSize, true), GetParam().Sha256);
}

INSTANTIATE_TEST_SUITE_P(StoredColours, ReferenceInColour, testing::ValuesIn(StoredColours), PrintedCaseName<TStoredColour>);

} // namespace
