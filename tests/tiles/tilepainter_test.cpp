/*
 * Tests where groove ends lie, the order and spread of DrawGroove's draws, the reference painter's
 * grey levels near and far from a groove and in the lightened top-left band, and that TTileEngine
 * writes what the plain painters write: for grooves DrawGroove never yields, across long bands,
 * and from several threads at once. WriteLevels drives a writer into a buffer guarded with 0xEE
 * bytes before the tile and after each row, then turns the pixels into a [x][y] table of grey
 * levels, expecting every pixel to have equal channels.
 */
#include "tiles/tileengine.h"
#include "tiles/tilepainter.h"

#include "common/lcolors_unit.h"
#include "common/lutils_unit.h"
#include "platform/runtime/random.h"
#include "tests/support/sha256.h"
#include "tests/tiles/tilewritercases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A painted tile as its grey levels, indexed [x][y].
using TileLevels = std::array<std::array<std::uint8_t, NativeTileSize>, NativeTileSize>;

// The grey levels of a native tile as Writer writes it into rows padded on
// both sides.
TileLevels WriteLevels(const TTileBandWriter &Writer, TGroove Groove)
{
    // Seven spare bytes after each row and two before the first let the test catch writes outside
    // the tile; any changed 0xEE byte fails it.
    constexpr std::ptrdiff_t Stride = NativeTileSize * 3 + 7;
    constexpr std::uint8_t Untouched = 0xEE;
    std::vector<std::uint8_t> Buffer(Stride * NativeTileSize + 2, Untouched);
    Writer({&Groove, 1}, Buffer.data() + 2, Stride);
    EXPECT_EQ(Buffer[0], Untouched);
    EXPECT_EQ(Buffer[1], Untouched);
    // Indexed [X][Y], so Levels[X][10] walks along row 10.
    TileLevels Levels{};
    for (int Y = 0; Y < NativeTileSize; ++Y) {
        const std::uint8_t *Row = Buffer.data() + 2 + Y * Stride;
        for (int X = 0; X < NativeTileSize; ++X) {
            const std::uint8_t *Pixel = Row + X * 3;
            EXPECT_TRUE(Pixel[0] == Pixel[1] && Pixel[1] == Pixel[2]) << "not grey at " << X << "," << Y;
            Levels[X][Y] = Pixel[0];
        }
        for (int Pad = NativeTileSize * 3; Pad < Stride; ++Pad)
            EXPECT_EQ(Row[Pad], Untouched) << "wrote past row " << Y;
    }
    return Levels;
}

TileLevels PaintLevels(TGroove Groove) { return WriteLevels(ReferenceWriter(NativeTileSize), Groove); }

// The band's lightening by 30 percent, read from the red channel: Banded(147) is 179, as checked
// below.
std::uint8_t Banded(std::uint8_t Level) { return Red(LightenColor(RGBToColor(Level, Level, Level), 30)); }

TEST(GrooveEnds, LieOnTheirSides)
{
    struct Case {
        TGroove Groove;
        TSimpleCoords2D Start, End;
    };
    // A start on the left or top side lies at 1.0 across, an end on those sides at 0.0, and either
    // end on the right or bottom side at 30.0: left 7 to top 9 runs from (1.0, 7) to (9, 0.0).
    for (const Case &C : {Case{{LeftSide, 7, TopSide, 9}, {1.0, 7}, {9, 0.0}},
             Case{{BottomSide, 3, RightSide, 29}, {3, 30.0}, {30.0, 29}},
             Case{{RightSide, 0, BottomSide, 12}, {30.0, 0}, {12, 30.0}},
             Case{{TopSide, 29, LeftSide, 4}, {29, 1.0}, {0.0, 4}}}) {
        EXPECT_EQ(GrooveStart(C.Groove).X, C.Start.X);
        EXPECT_EQ(GrooveStart(C.Groove).Y, C.Start.Y);
        EXPECT_EQ(GrooveEnd(C.Groove).X, C.End.X);
        EXPECT_EQ(GrooveEnd(C.Groove).Y, C.End.Y);
    }
}

TEST(DrawGroove, UsesTwoDifferentSidesAndReachesAllTwelvePairs)
{
    TRandomGenerator Generator(2024);
    std::set<std::pair<int, int>> Pairs;
    std::set<int> Positions;
    // 2000 draws from one seed are enough to reach every side pair and every position.
    for (int I = 0; I < 2000; ++I) {
        const TGroove Groove = DrawGroove(Generator);
        ASSERT_NE(Groove.SrcSide, Groove.DestSide);
        ASSERT_LT(Groove.SrcSide, 4);
        ASSERT_LT(Groove.DestSide, 4);
        ASSERT_LT(Groove.SrcPos, TileUnits);
        ASSERT_LT(Groove.DestPos, TileUnits);
        Pairs.emplace(Groove.SrcSide, Groove.DestSide);
        Positions.insert(Groove.SrcPos);
        Positions.insert(Groove.DestPos);
    }
    // Twelve ordered pairs of two different sides out of four (4 * 3).
    EXPECT_EQ(Pairs.size(), 12u);
    EXPECT_EQ(Positions.size(), std::size_t{TileUnits});
}

TEST(DrawGroove, DrawsSidesFirstThenPositions)
{
    // The expected order by hand: source side, destination side redrawn until it differs, then the
    // two positions; a generator on the same seed must give exactly that groove.
    TRandomGenerator Draws(99);
    const int Src = Draws.Random(4);
    int Dest = Draws.Random(4);
    while (Dest == Src)
        Dest = Draws.Random(4);
    const int SrcPos = Draws.Random(TileUnits);
    const int DestPos = Draws.Random(TileUnits);
    TRandomGenerator Generator(99);
    EXPECT_EQ(DrawGroove(Generator), (TGroove{std::uint8_t(Src), std::uint8_t(SrcPos), std::uint8_t(Dest), std::uint8_t(DestPos)}));
}

TEST(PaintTile, ShadesAHorizontalGroove)
{
    // Groove from (1.0, 10) to (30.0, 10).
    const TileLevels Levels = PaintLevels({LeftSide, 10, RightSide, 10});
    // From column 2, since columns 0 and 1 lie in the lightened band; the groove's row is 130 and
    // rows from 25 down reach the far shade 147.
    for (int X = 2; X < NativeTileSize; ++X) {
        EXPECT_EQ(Levels[X][10], 130) << "groove at column " << X;
        for (int Y = 25; Y < NativeTileSize; ++Y)
            EXPECT_EQ(Levels[X][Y], 147) << "far from the groove at " << X << "," << Y;
    }
    // About 10.05 from the groove: shade 141, lightened once in the band.
    EXPECT_EQ(Levels[0][0], 175);
    // Column 1 of the groove's own row lies in the band, so it shows a lightened level rather than
    // the groove's 130.
    EXPECT_EQ(Levels[1][10], 167);
}

TEST(PaintTile, LightensOnlyTheTopAndLeftBand)
{
    // Far from the groove every shade is 147, so the band shows plainly.
    const TileLevels Levels = PaintLevels({RightSide, 29, BottomSide, 29});
    ASSERT_EQ(Levels[15][15], 147);
    for (int X = 0; X < 16; ++X) {
        for (int Y = 0; Y < 16; ++Y) {
            // The band is the first two columns and the first two rows.
            const bool InBand = X < 2 || Y < 2;
            EXPECT_EQ(Levels[X][Y], InBand ? Banded(147) : 147) << X << "," << Y;
        }
    }
    EXPECT_EQ(Banded(147), 179);
    // The bottom and right edges keep their shade.
    for (int I = 2; I < 12; ++I) {
        // Column 28 and row 29 sit near the bottom and right edges yet stay 147, as only the top
        // and left edges are lightened.
        EXPECT_EQ(Levels[28][I], 147);
        EXPECT_EQ(Levels[I][29], 147);
    }
}

TEST(PaintTile, ShadesByTheDistanceToASinglePointWhenTheEndsCoincide)
{
    // Left 0 to top 1 starts and ends at (1, 0), and top 0 to left 1 at (0, 1), so each groove is
    // a single point.
    for (TGroove Groove : {TGroove{LeftSide, 0, TopSide, 1}, TGroove{TopSide, 0, LeftSide, 1}}) {
        const TSimpleCoords2D Point = GrooveStart(Groove);
        ASSERT_EQ(Point.X, GrooveEnd(Groove).X);
        ASSERT_EQ(Point.Y, GrooveEnd(Groove).Y);
        const TileLevels Levels = PaintLevels(Groove);
        for (int X = 0; X < NativeTileSize; ++X) {
            for (int Y = 0; Y < NativeTileSize; ++Y) {
                // The shade is PrimaryColor lightened by the distance to that point, held between
                // 1 and 15 percent, then banded in the first two rows and columns.
                const double Percent = LimitToMinMax(Distance({static_cast<TExtended>(X), static_cast<TExtended>(Y)}, Point), 1.0, 15.0);
                const std::uint8_t Shade = Red(LightenColor(PrimaryColor, Percent));
                EXPECT_EQ(Levels[X][Y], X < 2 || Y < 2 ? Banded(Shade) : Shade) << X << "," << Y;
            }
        }
    }
}

// Threads that all start from an empty cache meet on every slot: some fill
// it while others find it being filled or ready.
// Grooves that cannot be drawn are not in the native size's cache and
// tables: the engine writes them on the sampled path, at every size.
TEST(TileEngine, WritesGroovesThatCannotBeDrawnAsThePlainPathDoes)
{
    for (const int Size : {NativeTileSize, 13}) {
        TTileEngine Engine(Size);
        // Grooves DrawGroove does not give: from a side to the same side, to a side numbered 7,
        // and with positions 200 and 255.
        for (TGroove Groove : {TGroove{TopSide, 3, TopSide, 20}, TGroove{RightSide, 5, RightSide, 5},
                 TGroove{LeftSide, 29, 7, 0}, TGroove{BottomSide, 200, LeftSide, 255}}) {
            std::vector<std::uint8_t> Fast(static_cast<std::size_t>(Size * Size * 3)), Plain(Fast.size());
            Engine.WriteTiles({&Groove, 1}, Fast.data(), Size * 3);
            WriteReferenceTile(Groove, Size, PrimaryColor, Plain.data(), Size * 3);
            EXPECT_EQ(Fast, Plain) << Size << " pixels: " << int(Groove.SrcSide) << "," << int(Groove.SrcPos) << " to "
                                   << int(Groove.DestSide) << "," << int(Groove.DestPos);
        }
    }
}

// Bands longer than the runs that the engine writes across, with tiles that
// it paints on the sampled path among them.
TEST(TileEngine, WritesEachTileOfABandAsThePlainPathDoes)
{
    constexpr TGroove Undrawable{TopSide, 3, TopSide, 20};
    TTileEngine Engine(NativeTileSize);
    // Undrawable tiles nowhere, first, as an adjacent pair, at 16, and last of the 37, so the
    // sampled path sits at both ends and inside a band.
    for (const std::vector<std::size_t> &UndrawableAt : {std::vector<std::size_t>{}, {0}, {5, 6}, {16}, {36}}) {
        std::vector<TGroove> Grooves;
        TRandomGenerator Generator(7);
        for (std::size_t Tile = 0; Tile < 37; ++Tile)
            Grooves.push_back(std::find(UndrawableAt.begin(), UndrawableAt.end(), Tile) != UndrawableAt.end() ? Undrawable : DrawGroove(Generator));
        // Five spare bytes per row; both buffers start as all 0xEE, so matching also requires both
        // writers to leave that padding alike.
        const std::ptrdiff_t Stride = static_cast<std::ptrdiff_t>(Grooves.size()) * NativeTileSize * 3 + 5;
        std::vector<std::uint8_t> Fast(static_cast<std::size_t>(Stride) * NativeTileSize, 0xEE), Plain(Fast);
        Engine.WriteTiles(Grooves, Fast.data(), Stride);
        ReferenceWriter(NativeTileSize)(Grooves, Plain.data(), Stride);
        EXPECT_EQ(Fast, Plain) << UndrawableAt.size() << " plain tiles";
    }
}

TEST(TileEngine, WritesEveryTileRightFromManyThreadsAtOnce)
{
    // One engine shared by four threads, each writing every tile into its own rows and hashing
    // them in order, so each digest must equal the single-threaded sampled one.
    TTileEngine Engine(NativeTileSize);
    constexpr int ThreadCount = 4;
    std::array<std::string, ThreadCount> Digests;
    std::vector<std::thread> Threads;
    for (std::string &Digest : Digests) {
        Threads.emplace_back([&Digest, &Engine] {
            TSha256 Hash;
            std::vector<std::uint8_t> Rows(NativeTileSize * NativeTileSize * 3);
            ForEveryGroove([&](TGroove Groove) {
                Engine.WriteTiles({&Groove, 1}, Rows.data(), NativeTileSize * 3);
                Hash.Add(Rows);
            });
            Digest = Hash.HexDigest();
        });
    }
    for (std::thread &Thread : Threads)
        Thread.join();
    TSha256 Reference;
    std::vector<std::uint8_t> Rows(NativeTileSize * NativeTileSize * 3);
    // The expected digest is built after the threads end, on this thread, from the sampled writer
    // at the native size and PrimaryColor.
    const TTileBandWriter Sampled = SampledWriter(NativeTileSize, PrimaryColor);
    ForEveryGroove([&](TGroove Groove) {
        Sampled({&Groove, 1}, Rows.data(), NativeTileSize * 3);
        Reference.Add(Rows);
    });
    const std::string Expected = Reference.HexDigest();
    for (const std::string &Digest : Digests)
        EXPECT_EQ(Digest, Expected);
}

} // namespace
