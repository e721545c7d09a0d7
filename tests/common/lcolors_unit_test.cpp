#include "common/lcolors_unit.h"

#include "tests/support/casename.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

TGraphicsColor Grey(std::uint8_t Level) { return RGBToColor(Level, Level, Level); }

struct LightenCase {
    std::uint8_t Channel;
    double Percent;
    std::uint8_t Expected;
    friend std::ostream &operator<<(std::ostream &Out, const LightenCase &C)
    {
        return Out << int(C.Channel) << " by " << C.Percent;
    }
};

class LightenColorTest : public testing::TestWithParam<LightenCase> {};

TEST_P(LightenColorTest, RoundsEachTermApart)
{
    const LightenCase &Case = GetParam();
    EXPECT_EQ(LightenColor(Grey(Case.Channel), Case.Percent), Grey(Case.Expected));
}

INSTANTIATE_TEST_SUITE_P(WorkedValues, LightenColorTest,
    testing::Values(LightenCase{128, 0, 128}, LightenCase{128, 1, 130}, LightenCase{128, 1.2, 129},
        LightenCase{128, 7.5, 137}, LightenCase{15, 10, 40}, LightenCase{128, 15, 147}, LightenCase{130, 30, 167},
        LightenCase{147, 30, 179}, LightenCase{255, 30, 254}, LightenCase{0, 30, 76}, LightenCase{128, 100, 255},
        LightenCase{128, -50, 64}, LightenCase{128, 200, 255}, LightenCase{255, 150, 254}), PrintedCaseName<LightenCase>);

TEST(LightenColor, TreatsChannelsApart)
{
    EXPECT_EQ(LightenColor(RGBToColor(255, 0, 0), 50), RGBToColor(255, 128, 128));
    EXPECT_EQ(LightenColor(RGBToColor(10, 128, 255), 0), RGBToColor(10, 128, 255));
}

TEST(LightenColor, IgnoresAndClearsByteThree)
{
    const TGraphicsColor Base = RGBToColor(12, 130, 250);
    for (double Percent : {0.0, 1.2, 30.0, 100.0})
        EXPECT_EQ(LightenColor(Base | 0xAB000000u, Percent), LightenColor(Base, Percent)) << Percent;
    EXPECT_EQ(LightenColor(0xFF808080u, 0) >> 24, 0u);
}

TEST(LightenColor, GivesWhiteAtOneHundredPercent)
{
    for (int Level = 0; Level <= 255; ++Level)
        EXPECT_EQ(LightenColor(RGBToColor(Level, 255 - Level, Level / 2), 100), 0xFFFFFFu) << Level;
}

TEST(LightenColor, StaysInRangeForExtremePercentages)
{
    // A channel never lightens below 0 percent and never darkens above 100.
    for (double Percent : {-1e6, -300.0, -100.0, 100.5, 300.0, 1e6}) {
        for (int Level = 0; Level <= 255; Level += 15) {
            const std::uint8_t Result = Red(LightenColor(Grey(Level), Percent));
            if (Percent < 0)
                EXPECT_LE(Result, Level) << Level << " by " << Percent;
            else
                EXPECT_GE(Result, Level - 1) << Level << " by " << Percent;
        }
    }
}

} // namespace
