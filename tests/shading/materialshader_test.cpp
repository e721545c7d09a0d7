#include "shading/materialshader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

// Maps that own their bytes.
struct TMaps {
    int Width, Height;
    std::vector<std::uint8_t> Albedo, Normals, Roughness, Occlusion;

    TMaps(int Width, int Height)
        : Width(Width), Height(Height), Albedo(Area() * 3), Normals(Area() * 3), Roughness(Area()), Occlusion(Area())
    {
    }
    // One pixel of the given bytes.
    TMaps(std::array<std::uint8_t, 3> AlbedoPixel, std::array<std::uint8_t, 3> NormalPixel, std::uint8_t RoughnessPixel,
        std::uint8_t OcclusionPixel)
        : Width(1), Height(1), Albedo(AlbedoPixel.begin(), AlbedoPixel.end()), Normals(NormalPixel.begin(), NormalPixel.end()),
          Roughness{RoughnessPixel}, Occlusion{OcclusionPixel}
    {
    }
    std::size_t Area() const { return static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height); }
    TMaterialMaps View() const { return {Width, Height, Albedo, Normals, Roughness, Occlusion}; }
};

std::vector<std::uint32_t> Shaded(const TMaps &Maps, TLightDirection Light, TPreviewTiling Tiling = TPreviewTiling::Once)
{
    const std::size_t Copies = Tiling == TPreviewTiling::TwoByTwo ? 4 : 1;
    std::vector<std::uint32_t> Pixels(Maps.Area() * Copies);
    TMaterialShader(Light).Shade(Maps.View(), Tiling, Pixels);
    return Pixels;
}

// The stated model written out plainly in double, apart from the shader's
// tables and single precision: the channels of one pixel, each the exact
// 255 sRGB(c), unrounded.
std::array<double, 3> Reference(const TMaps &Maps, std::size_t Pixel, TLightDirection Light)
{
    const double Pi = std::numbers::pi;
    const double Azimuth = Light.Azimuth * Pi / 180, Elevation = Light.Elevation * Pi / 180;
    const double L[3] = {std::cos(Elevation) * std::cos(Azimuth), std::cos(Elevation) * std::sin(Azimuth), std::sin(Elevation)};
    const double HalfLength = std::sqrt(L[0] * L[0] + L[1] * L[1] + (1 + L[2]) * (1 + L[2]));
    const double H[3] = {L[0] / HalfLength, L[1] / HalfLength, (1 + L[2]) / HalfLength};
    double N[3];
    for (int I = 0; I < 3; ++I)
        N[I] = Maps.Normals[3 * Pixel + I] / 127.5 - 1;
    const double NLength = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
    const auto Dot = [&N, NLength](const double (&V)[3]) { return (N[0] * V[0] + N[1] * V[1] + N[2] * V[2]) / NLength; };
    const double NDotL = std::max(Dot(L), 0.0), NDotH = std::max(Dot(H), 0.0);
    const double LDotH = L[0] * H[0] + L[1] * H[1] + L[2] * H[2];
    const double R = Maps.Roughness[Pixel] / 255.0;
    const double Alpha = std::max(R * R, 0.01);
    const double D = Alpha * Alpha / (Pi * std::pow(NDotH * NDotH * (Alpha * Alpha - 1) + 1, 2));
    const double F = 0.04 + 0.96 * std::pow(1 - LDotH, 5);
    const double O = Maps.Occlusion[Pixel] / 255.0;
    std::array<double, 3> Channels;
    for (int I = 0; I < 3; ++I) {
        const double A0 = Maps.Albedo[3 * Pixel + I] / 255.0;
        const double A = A0 <= 0.04045 ? A0 / 12.92 : std::pow((A0 + 0.055) / 1.055, 2.4);
        const double C = std::clamp(A * (0.25 * O + NDotL) + F * D * NDotL / (4 * LDotH * LDotH), 0.0, 1.0);
        Channels[I] = 255 * (C <= 0.0031308 ? 12.92 * C : 1.055 * std::pow(C, 1 / 2.4) - 0.055);
    }
    return Channels;
}

std::array<int, 3> ChannelsOf(std::uint32_t Pixel)
{
    return {static_cast<int>(Pixel >> 16 & 0xFF), static_cast<int>(Pixel >> 8 & 0xFF), static_cast<int>(Pixel & 0xFF)};
}

// Random bytes in every map; half the normals random bytes (some facing
// into the surface), half unit vectors above it as a normal map holds them.
TMaps RandomMaps(int Width, int Height, unsigned Seed)
{
    TMaps Maps(Width, Height);
    std::mt19937 Random(Seed);
    std::uniform_int_distribution<int> Byte(0, 255);
    std::uniform_real_distribution<double> Unit(-1, 1);
    const auto Fill = [&](std::vector<std::uint8_t> &Bytes) {
        for (std::uint8_t &Value : Bytes)
            Value = static_cast<std::uint8_t>(Byte(Random));
    };
    Fill(Maps.Albedo);
    Fill(Maps.Normals);
    Fill(Maps.Roughness);
    Fill(Maps.Occlusion);
    for (std::size_t Pixel = 0; Pixel < Maps.Area(); Pixel += 2) {
        const double X = Unit(Random) * 0.9, Y = Unit(Random) * std::sqrt(0.81 - X * X * 0.81);
        const double N[3] = {X, Y, std::sqrt(1 - X * X - Y * Y)};
        for (int I = 0; I < 3; ++I)
            Maps.Normals[3 * Pixel + I] = static_cast<std::uint8_t>(std::lround((N[I] + 1) * 127.5));
    }
    return Maps;
}

TEST(MaterialShader, MatchesThePlainComputationOfItsModelWithinOneLevel)
{
    const TMaps Maps = RandomMaps(97, 61, 11);
    const TLightDirection Lights[] = {DefaultLight, {0, 90}, {180, 0}, {-60, 10}, {20, 75}};
    for (const TLightDirection &Light : Lights) {
        const std::vector<std::uint32_t> Pixels = Shaded(Maps, Light);
        int Exact = 0;
        for (std::size_t Pixel = 0; Pixel < Maps.Area(); ++Pixel) {
            EXPECT_EQ(Pixels[Pixel] >> 24, 0xFFu);
            const std::array<int, 3> Channels = ChannelsOf(Pixels[Pixel]);
            const std::array<double, 3> Expected = Reference(Maps, Pixel, Light);
            for (int I = 0; I < 3; ++I) {
                ASSERT_LT(std::abs(Channels[I] - Expected[I]), 1.0)
                    << "pixel " << Pixel << " channel " << I << " light " << Light.Azimuth << ", " << Light.Elevation;
                Exact += Channels[I] == std::lround(Expected[I]);
            }
        }
        // The tables' rounding moves a level only near a tie: about 7 % of
        // these channels, many of them dark, where the curve is steepest.
        EXPECT_GT(Exact, static_cast<int>(Maps.Area() * 3 * 90 / 100)) << Light.Azimuth;
    }
}

// Worked by hand from the model. A flat normal map's byte (128, 128, 255)
// is (1/255, 1/255, 1) before normalising, so n.l = 0.9999846 under an
// overhead light; h = l, l.h = 1, F = 0.04; roughness 255 makes alpha 1 and
// D = 1 / pi, so the highlight is 0.04 / (4 pi) n.l = 0.0031830. A facet
// turned to the right, (255, 128, 128), under a light on the horizon to the
// left has n.l < 0: neither diffuse nor highlight. A facet turned up the
// image, (128, 255, 128), under a light on the horizon at the image's top
// (green points up the image, as azimuth 90 does) has n.l = 0.9999846,
// h = (0, sqrt 1/2, sqrt 1/2), l.h = sqrt 1/2, F = 0.04 + 0.96 (1 -
// sqrt 1/2)^5 = 0.0420693, and the highlight F D n.l / 2 = 0.0066954; under
// a light at the bottom, n.l < 0. Albedo 128 is 0.2158605 linear, 64 is
// 0.0512695.
TEST(MaterialShader, LightsPixelsAsWorkedByHand)
{
    struct Case {
        const char *What;
        TLightDirection Light;
        std::array<std::uint8_t, 3> Normal;
        std::uint8_t Albedo, Occlusion;
        int Expected;
    };
    const TLightDirection Overhead{0, 90}, LeftHorizon{180, 0};
    const TLightDirection TopHorizon{90, 0}, BottomHorizon{-90, 0};
    const std::array<std::uint8_t, 3> Flat{128, 128, 255}, Right{255, 128, 128}, Up{128, 255, 128};
    const Case Cases[] = {
        // 0.2158605 (0.25 + 0.9999846) + 0.0031830 = 0.2730054: 142.60 in sRGB.
        {"flat", Overhead, Flat, 128, 255, 143},
        // 0.2158605 x 0.9999846 + 0.0031830 = 0.2190402: 128.87.
        {"flat, occlusion 0 takes the ambient term away", Overhead, Flat, 128, 0, 129},
        // 0.0031830: 10.48.
        {"flat and black: the highlight alone", Overhead, Flat, 0, 255, 10},
        // 1 x 0.25 = 0.25: 136.96.
        {"turned away: the ambient term alone", LeftHorizon, Right, 255, 255, 137},
        // 0.2158605 x 0.25 = 0.0539651: 65.68.
        {"turned away, albedo 128", LeftHorizon, Right, 128, 255, 66},
        {"turned away, occlusion 0: black", LeftHorizon, Right, 128, 0, 0},
        // 0.0512695 (0.25 + 0.9999846) + 0.0066954 = 0.0707815: 75.22.
        {"turned up the image, lit from its top", TopHorizon, Up, 64, 255, 75},
        // 0.0512695 x 0.25 = 0.0128174: 29.77.
        {"turned up the image, lit from its bottom", BottomHorizon, Up, 64, 255, 30},
    };
    for (const Case &C : Cases) {
        const TMaps Maps({C.Albedo, C.Albedo, C.Albedo}, C.Normal, 255, C.Occlusion);
        EXPECT_EQ(Shaded(Maps, C.Light)[0], 0xFF000000u | static_cast<std::uint32_t>(C.Expected) * 0x010101u) << C.What;
    }
}

TEST(MaterialShader, ASmootherSurfaceGathersTheHighlightNearerTheHalfVector)
{
    // A black pixel whose normal is the half vector of the overhead light
    // (flat), and one tilted 20 degrees from it: the smooth surface is white
    // where n = h and dark beside it, the rough one in between.
    const std::uint8_t Tilted = static_cast<std::uint8_t>(std::lround((std::sin(20 * std::numbers::pi / 180) + 1) * 127.5));
    const std::uint8_t TiltedZ = static_cast<std::uint8_t>(std::lround((std::cos(20 * std::numbers::pi / 180) + 1) * 127.5));
    const auto Level = [](std::array<std::uint8_t, 3> Normal, std::uint8_t Roughness) {
        return ChannelsOf(Shaded(TMaps({0, 0, 0}, Normal, Roughness, 255), {0, 90})[0])[0];
    };
    EXPECT_EQ(Level({128, 128, 255}, 0), 255);
    EXPECT_LT(Level({Tilted, 128, TiltedZ}, 0), Level({Tilted, 128, TiltedZ}, 128));
    EXPECT_GT(Level({128, 128, 255}, 128), Level({Tilted, 128, TiltedZ}, 128));
}

TEST(MaterialShader, RepeatsTheShadedMapsTwiceAcrossAndTwiceDown)
{
    const TMaps Maps = RandomMaps(5, 3, 3);
    const std::vector<std::uint32_t> Once = Shaded(Maps, DefaultLight);
    const std::vector<std::uint32_t> Repeated = Shaded(Maps, DefaultLight, TPreviewTiling::TwoByTwo);
    ASSERT_EQ(TMaterialShader::Copies(TPreviewTiling::TwoByTwo), 2);
    for (int Y = 0; Y < 6; ++Y)
        for (int X = 0; X < 10; ++X)
            EXPECT_EQ(Repeated[static_cast<std::size_t>(Y * 10 + X)], Once[static_cast<std::size_t>(Y % 3 * 5 + X % 5)]) << X << ", " << Y;
}

TEST(MaterialShader, RefusesMapsOrAPreviewOfAnotherSize)
{
    struct Case {
        const char *What;
        int Width, Height;
        std::size_t Albedo, Normals, Roughness, Occlusion, Pixels;
        TPreviewTiling Tiling;
    };
    const Case Cases[] = {
        {"short albedo", 4, 2, 23, 24, 8, 8, 8, TPreviewTiling::Once},
        {"long normals", 4, 2, 24, 25, 8, 8, 8, TPreviewTiling::Once},
        {"short roughness", 4, 2, 24, 24, 7, 8, 8, TPreviewTiling::Once},
        {"long occlusion", 4, 2, 24, 24, 8, 9, 8, TPreviewTiling::Once},
        {"preview of one copy for four", 4, 2, 24, 24, 8, 8, 8, TPreviewTiling::TwoByTwo},
        {"negative width", -4, -2, 24, 24, 8, 8, 8, TPreviewTiling::Once},
    };
    for (const Case &C : Cases) {
        const std::vector<std::uint8_t> Albedo(C.Albedo), Normals(C.Normals), Roughness(C.Roughness), Occlusion(C.Occlusion);
        std::vector<std::uint32_t> Pixels(C.Pixels);
        EXPECT_THROW(TMaterialShader(DefaultLight).Shade({C.Width, C.Height, Albedo, Normals, Roughness, Occlusion}, C.Tiling, Pixels),
            std::invalid_argument)
            << C.What;
    }
}

} // namespace
