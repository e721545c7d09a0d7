#include "shading/srgb.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The sRGB curve as its standard defines it, in double.
double Decoded(int Byte)
{
    const double C = Byte / 255.0;
    return C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
}

double Encoded(double Linear)
{
    return 255 * (Linear <= 0.0031308 ? 12.92 * Linear : 1.055 * std::pow(Linear, 1 / 2.4) - 0.055);
}

TEST(Srgb, DecodesEveryByteAsTheCurveDoes)
{
    const TSrgb &Curve = TSrgb::Curve();
    for (int Byte = 0; Byte < 256; ++Byte)
        EXPECT_FLOAT_EQ(Curve.Linear(static_cast<std::uint8_t>(Byte)), static_cast<float>(Decoded(Byte))) << Byte;
    // Worked: ((128 / 255 + 0.055) / 1.055)^2.4.
    EXPECT_NEAR(Curve.Linear(128), 0.2158605, 1e-7);
}

TEST(Srgb, EncodesWithinOneLevelOfTheCurveAndClampsOutsideZeroToOne)
{
    const TSrgb &Curve = TSrgb::Curve();
    for (int Step = 0; Step <= 100000; ++Step) {
        const double Linear = Step / 100000.0;
        EXPECT_LT(std::abs(Curve.Encoded(static_cast<float>(Linear)) - Encoded(Linear)), 1.0) << Linear;
    }
    // Worked: 255 (1.055 0.5^(1 / 2.4) - 0.055) = 187.52.
    EXPECT_EQ(Curve.Encoded(0.5f), 188);
    EXPECT_EQ(Curve.Encoded(-1.0f), 0);
    EXPECT_EQ(Curve.Encoded(7.0f), 255);
}

TEST(Srgb, GivesEveryByteBackFromItsLinearValue)
{
    const TSrgb &Curve = TSrgb::Curve();
    for (int Byte = 0; Byte < 256; ++Byte)
        EXPECT_EQ(Curve.Encoded(Curve.Linear(static_cast<std::uint8_t>(Byte))), Byte);
}

} // namespace
