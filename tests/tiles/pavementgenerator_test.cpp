#include "tiles/pavementgenerator.h"

#include "platform/runtime/random.h"
#include "tiles/tilebandwriter.h"
#include "tiles/tilepainter.h"
#include "tests/tiles/tilewritercases.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

bool SamePixels(const TBitmap &A, const TBitmap &B)
{
    if (A.Width() != B.Width() || A.Height() != B.Height())
        return false;
    for (int Row = 0; Row < A.Height(); ++Row)
        if (std::memcmp(A.ScanLine(Row), B.ScanLine(Row), static_cast<std::size_t>(A.Width()) * 3) != 0)
            return false;
    return true;
}

class CountingGenerator : public TPavementGenerator {
public:
    int Repaints = 0;

protected:
    void Invalidate() override { ++Repaints; }
};

TEST(GeneratePavement, LaysFreshTilesColumnByColumn)
{
    constexpr std::uint32_t Seed = 31337;
    SetRandSeed(Seed);
    TPavementGenerator Generator;
    Generator.GeneratePavement();
    ASSERT_TRUE(Generator.PavBmp);
    ASSERT_EQ(Generator.PavBmp->Width(), 300);
    ASSERT_EQ(Generator.PavBmp->Height(), 300);
    ASSERT_EQ(Generator.PavBmp->PixelFormat(), TPixelFormat::pf24bit);

    SetRandSeed(Seed);
    TBitmap Expected;
    Expected.SetWidth(300);
    Expected.SetHeight(300);
    TBitmap Tile;
    Tile.SetWidth(TileSize);
    Tile.SetHeight(TileSize);
    for (int I = 0; I < 10; ++I) {
        for (int J = 0; J < 10; ++J) {
            PaintTile(Tile, DrawGroove());
            Expected.Canvas().Draw(I * TileSize, J * TileSize, Tile);
        }
    }
    EXPECT_TRUE(SamePixels(*Generator.PavBmp, Expected));
    // The last tile made stays in ATileBmp.
    ASSERT_TRUE(Generator.ATileBmp);
    EXPECT_TRUE(SamePixels(*Generator.ATileBmp, Tile));
}

class PavementPaths : public testing::TestWithParam<TTileWriterCase> {};

// One generator per path, kept across seeds, so that its bitmaps are reused.
TEST_P(PavementPaths, LayTheReferencePavementForEverySeed)
{
    if (!GetParam().Runs())
        GTEST_SKIP() << "this processor lacks the instructions of " << GetParam().Name;
    GetParam().Prepare();
    TPavementGenerator Generator(GetParam().BandWriter);
    TPavementGenerator Reference(WriteEachTile<WriteReferenceTile>);
    for (const std::uint32_t Seed : {0u, 1u, 2024u, 31337u, 4294967295u}) {
        SetRandSeed(Seed);
        Generator.GeneratePavement();
        SetRandSeed(Seed);
        Reference.GeneratePavement();
        EXPECT_TRUE(SamePixels(*Generator.PavBmp, *Reference.PavBmp)) << "seed " << Seed;
        EXPECT_TRUE(SamePixels(*Generator.ATileBmp, *Reference.ATileBmp)) << "seed " << Seed;
    }
}

INSTANTIATE_TEST_SUITE_P(FastPaths, PavementPaths, testing::ValuesIn(FastTileWriterCases), TileWriterCaseName);

TEST(GeneratePavement, RepeatsForASeedAndChangesWithoutOne)
{
    TPavementGenerator First, Second;
    SetRandSeed(5);
    First.GeneratePavement();
    SetRandSeed(5);
    Second.GeneratePavement();
    EXPECT_TRUE(SamePixels(*First.PavBmp, *Second.PavBmp));
    Second.GeneratePavement();
    EXPECT_FALSE(SamePixels(*First.PavBmp, *Second.PavBmp));
}

TEST(GeneratePavement, AsksForARepaintPerTile)
{
    CountingGenerator Generator;
    Generator.GenerateNewTile();
    EXPECT_EQ(Generator.Repaints, 1);
    Generator.GeneratePavement();
    EXPECT_EQ(Generator.Repaints, 101);
}

TEST(GeneratePavement, ReplacesBitmapsOfAnotherSize)
{
    TPavementGenerator Generator;
    Generator.ATileBmp = std::make_unique<TBitmap>();
    Generator.ATileBmp->SetWidth(5);
    Generator.ATileBmp->SetHeight(TileSize);
    Generator.PavBmp = std::make_unique<TBitmap>();
    Generator.PavBmp->SetWidth(TPavementGenerator::PavementSize);
    Generator.PavBmp->SetHeight(7);
    Generator.GeneratePavement();
    EXPECT_EQ(Generator.ATileBmp->Width(), TileSize);
    EXPECT_EQ(Generator.ATileBmp->Height(), TileSize);
    EXPECT_EQ(Generator.PavBmp->Width(), TPavementGenerator::PavementSize);
    EXPECT_EQ(Generator.PavBmp->Height(), TPavementGenerator::PavementSize);
}

TEST(GenerateNewTile, ReplacesTheTileBitmap)
{
    TPavementGenerator Generator;
    SetRandSeed(8);
    Generator.GenerateNewTile();
    ASSERT_TRUE(Generator.ATileBmp);
    EXPECT_EQ(Generator.ATileBmp->Width(), TileSize);
    EXPECT_EQ(Generator.ATileBmp->Height(), TileSize);
    EXPECT_FALSE(Generator.PavBmp);
}

} // namespace
