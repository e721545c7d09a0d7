#include "pavementgenerator.h"

#include "random.h"
#include "tilepainter.h"

#include <gtest/gtest.h>

#include <cstring>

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
