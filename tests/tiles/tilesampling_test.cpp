#include "tiles/tilesampling.h"

#include <gtest/gtest.h>

namespace {

TEST(SampleCoordinate, IsThePixelsCentreInTheTilesUnits)
{
    struct Case {
        int I, TileSize;
        double Expected;
    };
    for (const Case &C : {Case{0, 30, 0}, Case{7, 30, 7}, Case{29, 30, 29}, Case{0, 60, -0.25}, Case{1, 60, 0.25},
             Case{59, 60, 29.25}, Case{0, 1, 14.5}, Case{3, 7, 14.5}, Case{0, 4, 3.25}, Case{3, 4, 25.75}})
        EXPECT_EQ(static_cast<double>(SampleCoordinate(C.I, C.TileSize)), C.Expected) << C.I << " of " << C.TileSize;
}

TEST(SampleCoordinate, RoundsOnceInTheExtendedType)
{
    // 23 / 14: the quotient of the two whole numbers, not of rounded parts.
    EXPECT_TRUE(SampleCoordinate(0, 7) == TExtended(23) / TExtended(14));
}

TEST(EdgeBand, TakesThePixelsWhoseCentreLiesWithinTwoUnits)
{
    struct Case {
        int TileSize, BandPixels;
    };
    // At 7 pixels the first centre lies at 15/7 > 2 units: no band at all.
    for (const Case &C : {Case{30, 2}, Case{60, 4}, Case{45, 3}, Case{8, 1}, Case{7, 0}, Case{1, 0}, Case{2, 0}, Case{256, 17}}) {
        EXPECT_EQ(EdgeBandPixels(C.TileSize), C.BandPixels) << C.TileSize;
        for (int I = 0; I < C.TileSize && I < C.BandPixels + 3; ++I)
            EXPECT_EQ(IsInEdgeBand(I, C.TileSize), I < C.BandPixels) << I << " of " << C.TileSize;
    }
}

} // namespace
