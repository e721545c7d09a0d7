#include "shading/lightdirection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

TEST(LightDirection, TheDefaultStandsUpperLeftHalfwayUpTheSky)
{
    // cos 45 (cos 135, sin 135) and sin 45.
    const std::array<double, 3> Vector = DefaultLight.Vector();
    EXPECT_NEAR(Vector[0], -0.5, 1e-15);
    EXPECT_NEAR(Vector[1], 0.5, 1e-15);
    EXPECT_NEAR(Vector[2], std::sqrt(0.5), 1e-15);
}

// The expected directions worked from the drag's point on the disc:
// azimuth atan2(y, x), elevation acos of its distance from the centre.
TEST(LightDirection, ADragMovesTheLightsPointOnTheDiscClampedToTheHorizon)
{
    struct Case {
        TLightDirection AtPress;
        double Dx, Dy;
        TLightDirection Expected;
    };
    const Case Cases[] = {
        {DefaultLight, 0, 0, {135, 45}},
        // (-0.5, 0.5) to (-0.25, 0.5).
        {DefaultLight, 25, 0, {116.56505117707799, 56.01215641852108}},
        // To (-10.5, 0.5), far beyond the rim: on the horizon to the left.
        {DefaultLight, -1000, 0, {177.27368900609375, 0}},
        // To (-0.5, -9.5): on the horizon below the image.
        {DefaultLight, 0, 1000, {-93.01278750418334, 0}},
        // From the horizon on the right, straight up to the centre.
        {{0, 0}, -100, 0, {0, 90}},
        // Overhead it keeps its azimuth.
        {{30, 90}, 0, 0, {30, 90}},
    };
    for (const Case &C : Cases) {
        const TLightDirection Light = DraggedLight(C.AtPress, C.Dx, C.Dy, 100);
        EXPECT_NEAR(Light.Azimuth, C.Expected.Azimuth, 1e-9) << C.Dx << ", " << C.Dy;
        EXPECT_NEAR(Light.Elevation, C.Expected.Elevation, 1e-9) << C.Dx << ", " << C.Dy;
    }
}

TEST(LightDirection, NoDragTakesTheLightBelowTheHorizon)
{
    std::mt19937 Random(7);
    std::uniform_real_distribution<double> Offset(-400, 400);
    for (int Drag = 0; Drag < 10000; ++Drag) {
        const TLightDirection Light = DraggedLight(DefaultLight, Offset(Random), Offset(Random), 128);
        ASSERT_GE(Light.Elevation, 0);
        ASSERT_LE(Light.Elevation, 90);
        ASSERT_GE(Light.Vector()[2], 0);
    }
}

} // namespace
