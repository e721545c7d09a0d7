#include "shading/materialshader.h"

#include "shading/positive.h"
#include "shading/srgb.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <stdexcept>
#include <string>

namespace {

std::array<float, 3> Single(const std::array<double, 3> &Vector)
{
    return {static_cast<float>(Vector[0]), static_cast<float>(Vector[1]), static_cast<float>(Vector[2])};
}

void CheckSize(const char *What, std::size_t Size, std::size_t Expected)
{
    if (Size != Expected)
        throw std::invalid_argument(std::string(What) + " holds " + std::to_string(Size) + " values, not " + std::to_string(Expected));
}

} // namespace

TMaterialShader::TMaterialShader(TLightDirection Direction)
{
    const std::array<double, 3> L = Direction.Vector();
    const double HalfwayLength = std::sqrt(L[0] * L[0] + L[1] * L[1] + (L[2] + 1) * (L[2] + 1));
    const std::array<double, 3> H{L[0] / HalfwayLength, L[1] / HalfwayLength, (L[2] + 1) / HalfwayLength};
    FToLight = Single(L);
    FHalfway = Single(H);
    const double LightDotHalfway = L[0] * H[0] + L[1] * H[1] + L[2] * H[2];
    const double Fresnel = Reflectance + (1 - Reflectance) * std::pow(1 - LightDotHalfway, 5);
    FHighlightScale = static_cast<float>(LightIntensity * Fresnel / (4 * std::numbers::pi * LightDotHalfway * LightDotHalfway));
}

int TMaterialShader::Copies(TPreviewTiling Tiling)
{
    return Tiling == TPreviewTiling::TwoByTwo ? 2 : 1;
}

void TMaterialShader::Shade(const TMaterialMaps &Maps, TPreviewTiling Tiling, std::span<std::uint32_t> Pixels) const
{
    if (Maps.Width < 0 || Maps.Height < 0)
        throw std::invalid_argument("the maps' size is negative");
    const std::size_t Width = static_cast<std::size_t>(Maps.Width);
    const std::size_t Area = Width * static_cast<std::size_t>(Maps.Height);
    CheckSize("the albedo", Maps.Albedo.size(), Area * 3);
    CheckSize("the normal map", Maps.Normals.size(), Area * 3);
    CheckSize("the roughness map", Maps.Roughness.size(), Area);
    CheckSize("the occlusion map", Maps.Occlusion.size(), Area);
    const std::size_t Copies = static_cast<std::size_t>(TMaterialShader::Copies(Tiling));
    CheckSize("the preview", Pixels.size(), Area * Copies * Copies);

    // Light and view are the same over the image, so every copy of a pixel
    // is lit alike: each row is shaded once and copied.
    const std::size_t Stride = Width * Copies;
    for (std::size_t Row = 0; Row < static_cast<std::size_t>(Maps.Height); ++Row) {
        std::uint32_t *const Out = Pixels.data() + Row * Stride;
        for (std::size_t X = 0; X < Width; X += RunPixels)
            ShadeRun(Maps, Row * Width + X, std::min(RunPixels, Width - X), Out + X);
        for (std::size_t Copy = 1; Copy < Copies; ++Copy)
            std::copy_n(Out, Width, Out + Copy * Width);
    }
    const std::size_t CopyRows = static_cast<std::size_t>(Maps.Height) * Stride;
    for (std::size_t Copy = 1; Copy < Copies; ++Copy)
        std::copy_n(Pixels.data(), CopyRows, Pixels.data() + Copy * CopyRows);
}

void TMaterialShader::ShadeRun(const TMaterialMaps &Maps, std::size_t First, std::size_t Count, std::uint32_t *Out) const
{
    const std::uint8_t *const Albedo = Maps.Albedo.data() + First * 3;
    const std::uint8_t *const Normals = Maps.Normals.data() + First * 3;
    const std::uint8_t *const Roughness = Maps.Roughness.data() + First;
    const std::uint8_t *const Occlusion = Maps.Occlusion.data() + First;
    // Local arrays, which no pointer can alias, and copies of the members,
    // so that the compiler vectorises the arithmetic.
    float Nx[RunPixels], Ny[RunPixels], Nz[RunPixels], Diffuse[RunPixels], Highlight[RunPixels];
    const float Lx = FToLight[0], Ly = FToLight[1], Lz = FToLight[2];
    const float Hx = FHalfway[0], Hy = FHalfway[1], Hz = FHalfway[2];
    const float HighlightScale = FHighlightScale;

    // 255 n before normalising, in whole numbers; none is 0, as no byte is
    // 127.5, so the length is never 0. Taken apart first: the vector units
    // without SSSE3 cannot split R, G, B bytes.
    for (std::size_t X = 0; X < Count; ++X) {
        Nx[X] = static_cast<float>(2 * Normals[3 * X] - 255);
        Ny[X] = static_cast<float>(2 * Normals[3 * X + 1] - 255);
        Nz[X] = static_cast<float>(2 * Normals[3 * X + 2] - 255);
    }
    // The light, without look-ups or branches.
    for (std::size_t X = 0; X < Count; ++X) {
        const float InverseLength = 1 / std::sqrt(Nx[X] * Nx[X] + Ny[X] * Ny[X] + Nz[X] * Nz[X]);
        const float NDotL = Positive((Nx[X] * Lx + Ny[X] * Ly + Nz[X] * Lz) * InverseLength);
        // Rounding may take n.h a little above 1, which leaves the spread
        // above 0 (alpha is at least MinimumAlpha), so it is not clamped.
        const float NDotH = Positive((Nx[X] * Hx + Ny[X] * Hy + Nz[X] * Hz) * InverseLength);
        const float R = Roughness[X] * (1 / 255.0f);
        const float Alpha = MinimumAlpha + Positive(R * R - MinimumAlpha);
        const float AlphaSquared = Alpha * Alpha;
        const float Spread = NDotH * NDotH * (AlphaSquared - 1) + 1;
        Highlight[X] = HighlightScale * AlphaSquared / (Spread * Spread) * NDotL;
        Diffuse[X] = AmbientIntensity * (Occlusion[X] * (1 / 255.0f)) + LightIntensity * NDotL;
    }
    // The albedo lit, through the sRGB tables: the look-ups apart from the
    // arithmetic between them, which vectorises.
    const TSrgb &Srgb = TSrgb::Curve();
    float Red[RunPixels], Green[RunPixels], Blue[RunPixels];
    for (std::size_t X = 0; X < Count; ++X) {
        Red[X] = Srgb.Linear(Albedo[3 * X]);
        Green[X] = Srgb.Linear(Albedo[3 * X + 1]);
        Blue[X] = Srgb.Linear(Albedo[3 * X + 2]);
    }
    int RedStep[RunPixels], GreenStep[RunPixels], BlueStep[RunPixels];
    for (std::size_t X = 0; X < Count; ++X) {
        RedStep[X] = TSrgb::Step(Red[X] * Diffuse[X] + Highlight[X]);
        GreenStep[X] = TSrgb::Step(Green[X] * Diffuse[X] + Highlight[X]);
        BlueStep[X] = TSrgb::Step(Blue[X] * Diffuse[X] + Highlight[X]);
    }
    for (std::size_t X = 0; X < Count; ++X)
        Out[X] = 0xFF000000u | static_cast<std::uint32_t>(Srgb.OfStep(RedStep[X])) << 16 |
                 static_cast<std::uint32_t>(Srgb.OfStep(GreenStep[X])) << 8 | Srgb.OfStep(BlueStep[X]);
}
