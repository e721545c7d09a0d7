/*
 * Checks the pavement generator bit for bit: stored SHA-256 digests of whole pavements for fixed
 * seeds on every tile-writer path, each path against the reference writer, DrawPavement at other
 * tile sizes, and how GeneratePavement and GenerateNewTile size their bitmaps and ask for
 * repaints. The helpers read bitmaps as 24-bit rows of Width() * 3 bytes, compared or hashed row
 * by row. Every test calls SetRandSeed before GeneratePavement so that the grooves drawn, and with
 * them the pixels, depend only on that seed.
 */
#include "tiles/pavementgenerator.h"

#include "platform/runtime/random.h"
#include "tests/support/sha256.h"
#include "tests/tiles/tilewritercases.h"
#include "tiles/tilepainter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Equal only when both sizes match and each row's first Width() * 3 bytes match, so bytes a
// scanline holds past its pixels are never compared.
bool SamePixels(const TBitmap &A, const TBitmap &B)
{
    if (A.Width() != B.Width() || A.Height() != B.Height())
        return false;
    for (int Row = 0; Row < A.Height(); ++Row)
        if (std::memcmp(A.ScanLine(Row), B.ScanLine(Row), static_cast<std::size_t>(A.Width()) * 3) != 0)
            return false;
    return true;
}

// Counts the repaints the generator asks for by overriding Invalidate, so a test can tell how many
// tiles a call produced.
class CountingGenerator : public TPavementGenerator {
public:
    int Repaints = 0;

protected:
    void Invalidate() override { ++Repaints; }
};

// Feeds the rows top to bottom, Width() * 3 bytes each, into one SHA-256, so the stored digests
// depend on row order and pixel bytes alone and not on any padding between rows.
std::string PixelHash(const TBitmap &Bitmap)
{
    TSha256 Hash;
    for (int Row = 0; Row < Bitmap.Height(); ++Row)
        Hash.Add({Bitmap.ScanLine(Row), static_cast<std::size_t>(Bitmap.Width()) * 3});
    return Hash.HexDigest();
}

// The tile made last is the pavement's bottom-right cell.
bool IsLastCell(const TBitmap &Tile, const TBitmap &Pavement)
{
    // With a 300-pixel pavement of 30-pixel tiles the last cell starts 270 pixels in along both
    // axes, and 270 * 3 bytes into its rows.
    constexpr int Corner = TPavementGenerator::PavementSize - NativeTileSize;
    for (int Row = 0; Row < NativeTileSize; ++Row)
        if (std::memcmp(Tile.ScanLine(Row), Pavement.ScanLine(Corner + Row) + Corner * 3, NativeTileSize * 3) != 0)
            return false;
    return true;
}

class StoredPavements : public testing::TestWithParam<TTileWriterCase> {};

// Users keep seeds: these pavements' R, G, B rows, top to bottom, must never
// change, on any path.
TEST_P(StoredPavements, AreLaidForTheirSeedsOnEveryPath)
{
    TTileBandWriter Writer = GetParam().Make(NativeTileSize, PrimaryColor);
    // Make yields an empty writer where the processor cannot run that path; the test is then
    // skipped rather than failed.
    if (!Writer)
        GTEST_SKIP() << "this processor lacks the instructions of " << GetParam().Name;
    const struct {
        std::uint32_t Seed;
        const char *Sha256;
    } Stored[] = {
        {0, "b55798d94827e1c17563aeab3664aca7b6fd51ecf0197a718fb18da8f49035e4"},
        {1, "10699cd96afcbe2f5a4ac4e8eae4238500e8c8d150ddec743e6d4877a878b8c2"},
        {4294967295u, "17ec183397bc0d9248fd1ad37eb150fb772aa50e1a4c614161c1383f6e5b11dc"},
    };
    // One generator serves all three seeds, so the later seeds also run with bitmaps left over
    // from the earlier ones.
    TPavementGenerator Generator(Writer);
    for (const auto &[Seed, Sha256] : Stored) {
        // The seed goes into the shared random state that GeneratePavement draws from, so it must
        // be set again before every pavement.
        SetRandSeed(Seed);
        Generator.GeneratePavement();
        ASSERT_EQ(Generator.PavBmp->Width(), 300);
        ASSERT_EQ(Generator.PavBmp->Height(), 300);
        ASSERT_EQ(Generator.PavBmp->PixelFormat(), TPixelFormat::pf24bit);
        EXPECT_EQ(PixelHash(*Generator.PavBmp), Sha256) << "seed " << Seed;
        // ATileBmp must still hold the tile drawn last, which lands in the bottom-right cell.
        EXPECT_TRUE(IsLastCell(*Generator.ATileBmp, *Generator.PavBmp)) << "seed " << Seed;
    }
}

// The stored digests are checked on the reference writer and on every writer case, those for any
// tile size and those for the native size alone.
INSTANTIATE_TEST_SUITE_P(Reference, StoredPavements, testing::Values(ReferenceTileWriterCase), TileWriterCaseName);
INSTANTIATE_TEST_SUITE_P(AnySize, StoredPavements, testing::ValuesIn(AnySizeTileWriterCases), TileWriterCaseName);
INSTANTIATE_TEST_SUITE_P(NativeSize, StoredPavements, testing::ValuesIn(NativeTileWriterCases), TileWriterCaseName);

class PavementPaths : public testing::TestWithParam<TTileWriterCase> {};

// One generator per path, kept across seeds, so that its bitmaps are reused.
TEST_P(PavementPaths, LayTheReferencePavementForEverySeed)
{
    TTileBandWriter Writer = GetParam().Make(NativeTileSize, PrimaryColor);
    if (!Writer)
        GTEST_SKIP() << "this processor lacks the instructions of " << GetParam().Name;
    TPavementGenerator Generator(Writer);
    // The reference generator draws through ReferenceWriter, so any difference on a path shows up
    // as a pixel mismatch for that seed.
    TPavementGenerator Reference(ReferenceWriter(NativeTileSize));
    for (const std::uint32_t Seed : {0u, 1u, 2024u, 31337u, 4294967295u}) {
        SetRandSeed(Seed);
        Generator.GeneratePavement();
        // Reseeding before the reference draws the same grooves the path under test drew.
        SetRandSeed(Seed);
        Reference.GeneratePavement();
        EXPECT_TRUE(SamePixels(*Generator.PavBmp, *Reference.PavBmp)) << "seed " << Seed;
        EXPECT_TRUE(SamePixels(*Generator.ATileBmp, *Reference.ATileBmp)) << "seed " << Seed;
    }
}

INSTANTIATE_TEST_SUITE_P(AnySize, PavementPaths, testing::ValuesIn(AnySizeTileWriterCases), TileWriterCaseName);
INSTANTIATE_TEST_SUITE_P(NativeSize, PavementPaths, testing::ValuesIn(NativeTileWriterCases), TileWriterCaseName);

// The pavement of a seed at other tile sizes, as DrawPavement lays it from
// the generator's grooves: R, G, B rows, top to bottom, that must never
// change.
TEST(DrawPavement, LaysTheStoredPavementsAtOtherSizes)
{
    const struct {
        std::uint32_t Seed;
        int TileSize;
        const char *Sha256;
    } Stored[] = {
        {1, 8, "3472dbb3252f32faf13f7f1a8d83e5faa9ba29a8a9efa02638200447e2ec028e"},
        {1, 45, "0e8464441973d01e8ebb0ca4b28dbadc3978edc7564fd86bbe4dead0905aba1c"},
        {7, 64, "1366e444022513013ef29f90cff3527747659359ff6f53c7aaa42b4be980500d"},
        {4294967295u, 101, "2897077ddee2d9e230de6d12235f7526ef893408cdb9585daa0a821af460c1fc"},
    };
    // A default generator draws the grooves; only DrawPavement's engine changes size.
    TPavementGenerator Generator;
    for (const auto &[Seed, Size, Sha256] : Stored) {
        SetRandSeed(Seed);
        Generator.GeneratePavement();
        TTileEngine Engine(Size);
        // Empty on purpose: DrawPavement creates the bitmap that the assertions below read.
        std::unique_ptr<TBitmap> Pavement;
        DrawPavement(Engine, Generator.PavementGrooves(), Pavement);
        // Ten tiles a side, so a 45-pixel tile gives a 450-pixel pavement.
        ASSERT_EQ(Pavement->Width(), 10 * Size);
        ASSERT_EQ(Pavement->Height(), 10 * Size);
        EXPECT_EQ(PixelHash(*Pavement), Sha256) << "seed " << Seed << " at " << Size << " pixels";
    }
}

// At the native size the pavement drawn again is PavBmp itself.
TEST(DrawPavement, LaysPavBmpAtTheNativeSize)
{
    TPavementGenerator Generator;
    SetRandSeed(12);
    Generator.GeneratePavement();
    std::unique_ptr<TBitmap> Pavement;
    // Drawing with the generator's own engine and grooves must reproduce PavBmp exactly.
    DrawPavement(Generator.Engine(), Generator.PavementGrooves(), Pavement);
    EXPECT_TRUE(SamePixels(*Pavement, *Generator.PavBmp));
}

TEST(GeneratePavement, RepeatsForASeedAndChangesWithoutOne)
{
    TPavementGenerator First, Second;
    SetRandSeed(5);
    First.GeneratePavement();
    SetRandSeed(5);
    Second.GeneratePavement();
    EXPECT_TRUE(SamePixels(*First.PavBmp, *Second.PavBmp));
    // No reseed here, so the random state continues past the first pavement and the second one
    // differs.
    Second.GeneratePavement();
    EXPECT_FALSE(SamePixels(*First.PavBmp, *Second.PavBmp));
}

TEST(GeneratePavement, AsksForARepaintPerTile)
{
    CountingGenerator Generator;
    Generator.GenerateNewTile();
    EXPECT_EQ(Generator.Repaints, 1);
    Generator.GeneratePavement();
    // One repaint from GenerateNewTile, then 100 from the pavement, one for each cell of its 10 x
    // 10 grid (300 / 30).
    EXPECT_EQ(Generator.Repaints, 101);
}

TEST(GeneratePavement, ReplacesBitmapsOfAnotherSize)
{
    TPavementGenerator Generator;
    // Bitmaps preset one side wrong each (5 wide, 7 high) must come out at the native and pavement
    // sizes after GeneratePavement.
    Generator.ATileBmp = std::make_unique<TBitmap>();
    Generator.ATileBmp->SetWidth(5);
    Generator.ATileBmp->SetHeight(NativeTileSize);
    Generator.PavBmp = std::make_unique<TBitmap>();
    Generator.PavBmp->SetWidth(TPavementGenerator::PavementSize);
    Generator.PavBmp->SetHeight(7);
    Generator.GeneratePavement();
    EXPECT_EQ(Generator.ATileBmp->Width(), NativeTileSize);
    EXPECT_EQ(Generator.ATileBmp->Height(), NativeTileSize);
    EXPECT_EQ(Generator.PavBmp->Width(), TPavementGenerator::PavementSize);
    EXPECT_EQ(Generator.PavBmp->Height(), TPavementGenerator::PavementSize);
}

TEST(GenerateNewTile, ReplacesTheTileBitmap)
{
    TPavementGenerator Generator;
    SetRandSeed(8);
    Generator.GenerateNewTile();
    ASSERT_TRUE(Generator.ATileBmp);
    EXPECT_EQ(Generator.ATileBmp->Width(), NativeTileSize);
    EXPECT_EQ(Generator.ATileBmp->Height(), NativeTileSize);
    // GenerateNewTile makes only the tile; PavBmp stays empty until a pavement is generated.
    EXPECT_FALSE(Generator.PavBmp);
}

} // namespace
