#include "tiles/shadetables.h"

#include "tiles/tilepainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

namespace {

const TShadeTables Tables;

void ExpectShadeOfColourArithmetic(double Distance)
{
    EXPECT_EQ(Tables.Shade(Distance), Red(ShadeColor(Distance))) << std::setprecision(17) << Distance;
}

TEST(ShadeTables, ShadeEveryDistanceAsTheColourArithmeticDoes)
{
    for (int Step = 0; Step <= 170000; ++Step)
        ExpectShadeOfColourArithmetic(Step * 1e-4);
    // The shade steps next to odd multiples of 25/64 and of 10/51: every
    // double around a few of them, where a step found one double off shows.
    for (double Near : {75.0 / 64, 70.0 / 51, 10.0 / 3, 10.0, 250.0 / 17, 925.0 / 64}) {
        double Distance = Near;
        for (int Below = 0; Below < 64; ++Below)
            Distance = std::nextafter(Distance, 0.0);
        for (int Double = 0; Double < 128; ++Double, Distance = std::nextafter(Distance, 100.0))
            ExpectShadeOfColourArithmetic(Distance);
    }
}

// Each channel value has a staircase of its own.
TEST(ShadeTables, ShadeEveryChannelValueAsTheColourArithmeticDoes)
{
    for (const int Channel : {0, 1, 50, 200, 254, 255}) {
        const TShadeTables Own(static_cast<std::uint8_t>(Channel));
        const TGraphicsColor Grey = RGBToColor(std::uint8_t(Channel), std::uint8_t(Channel), std::uint8_t(Channel));
        for (int Step = 0; Step <= 17000; ++Step)
            ASSERT_EQ(Own.Shade(Step * 1e-3), Red(ShadeColor(Step * 1e-3, Grey))) << Channel << " at " << Step * 1e-3;
    }
    // The AVX-512 kernel's block of 64 banded levels holds the mid-grey's
    // shades (129 to 147), not those of 50 (from 53 to 81).
    EXPECT_TRUE(Tables.LevelsInOneBlock());
    EXPECT_FALSE(TShadeTables(50).LevelsInOneBlock());
}

// Every bucket of squared distance that the tables call decided holds the
// shade of every distance in it.
TEST(ShadeTables, DecideOnlyBucketsOfOneShade)
{
    constexpr int Samples = 16;
    const std::uint8_t *Buckets = Tables.BySquaredDistance(false);
    for (int Bucket = 0; Bucket < TShadeTables::SquaredDistanceBuckets(); ++Bucket) {
        if (Buckets[Bucket] == TShadeTables::Undecided)
            continue;
        for (int Sample = 0; Sample <= Samples; ++Sample) {
            const double Squared = (Bucket + double(Sample) / Samples) / TShadeTables::BucketsPerSquaredUnit;
            ASSERT_EQ(Buckets[Bucket], Red(ShadeColor(std::sqrt(Squared)))) << "bucket " << Bucket << ", d2 " << Squared;
        }
    }
    // Beyond the last bucket every distance has the far shade.
    EXPECT_EQ(Buckets[TShadeTables::SquaredDistanceBuckets()], 147);
    EXPECT_EQ(Tables.BySquaredDistance(true)[TShadeTables::SquaredDistanceBuckets()], 179);
}

} // namespace
