#include "shading/materialshader.h"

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
    const double Scale = LightIntensity * Fresnel / (4 * std::numbers::pi * LightDotHalfway * LightDotHalfway);
    for (int Value = 0; Value < 256; ++Value) {
        const double R = Value / 255.0;
        const double Alpha = std::max(R * R, static_cast<double>(MinimumAlpha));
        FAlphaSquaredLessOne[Value] = static_cast<float>(Alpha * Alpha - 1);
        FHighlight[Value] = static_cast<float>(Scale * Alpha * Alpha);
    }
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
    for (int Row = 0; Row < Maps.Height; ++Row) {
        std::uint32_t *const Out = Pixels.data() + static_cast<std::size_t>(Row) * Stride;
        ShadeRow(Maps, Row, Out);
        for (std::size_t Copy = 1; Copy < Copies; ++Copy)
            std::copy_n(Out, Width, Out + Copy * Width);
    }
    const std::size_t CopyRows = static_cast<std::size_t>(Maps.Height) * Stride;
    for (std::size_t Copy = 1; Copy < Copies; ++Copy)
        std::copy_n(Pixels.data(), CopyRows, Pixels.data() + Copy * CopyRows);
}

void TMaterialShader::ShadeRow(const TMaterialMaps &Maps, int Row, std::uint32_t *Out) const
{
    const TSrgb &Srgb = TSrgb::Curve();
    const std::size_t Width = static_cast<std::size_t>(Maps.Width);
    const std::size_t First = static_cast<std::size_t>(Row) * Width;
    const std::uint8_t *const Albedo = Maps.Albedo.data() + First * 3;
    const std::uint8_t *const Normals = Maps.Normals.data() + First * 3;
    const std::uint8_t *const Roughness = Maps.Roughness.data() + First;
    const std::uint8_t *const Occlusion = Maps.Occlusion.data() + First;
    for (std::size_t X = 0; X < Width; ++X) {
        const float Nx = Normals[3 * X] / 127.5f - 1;
        const float Ny = Normals[3 * X + 1] / 127.5f - 1;
        const float Nz = Normals[3 * X + 2] / 127.5f - 1;
        // No byte is 127.5, so the length is never 0.
        const float InverseLength = 1 / std::sqrt(Nx * Nx + Ny * Ny + Nz * Nz);
        const float NDotL = std::max((Nx * FToLight[0] + Ny * FToLight[1] + Nz * FToLight[2]) * InverseLength, 0.0f);
        const float NDotH = std::clamp((Nx * FHalfway[0] + Ny * FHalfway[1] + Nz * FHalfway[2]) * InverseLength, 0.0f, 1.0f);
        const float Spread = NDotH * NDotH * FAlphaSquaredLessOne[Roughness[X]] + 1;
        const float Highlight = FHighlight[Roughness[X]] / (Spread * Spread) * NDotL;
        const float Diffuse = AmbientIntensity * (Occlusion[X] / 255.0f) + LightIntensity * NDotL;
        std::uint32_t Pixel = 0xFF000000u;
        for (int Channel = 0; Channel < 3; ++Channel) {
            const float Lit = Srgb.Linear(Albedo[3 * X + Channel]) * Diffuse + Highlight;
            Pixel |= static_cast<std::uint32_t>(Srgb.Encoded(Lit)) << (16 - 8 * Channel);
        }
        Out[X] = Pixel;
    }
}
