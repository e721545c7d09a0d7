#pragma once

#include "shading/lightdirection.h"
#include "shading/materialmaps.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Whether a preview shows the maps once, or twice across and twice down so
// that the joins show.
enum class TPreviewTiling { Once, TwoByTwo };

// A material's maps lit by a distant light and seen from straight above the
// image. For each pixel, in linear values, with the vectors of
// TLightDirection::Vector:
//
//   a    the albedo's channel decoded from sRGB (TSrgb)
//   n    the normal's channels c / 127.5 - 1, made unit length
//   l    the unit vector toward the light, v = (0, 0, 1) toward the viewer,
//        h = (l + v) / |l + v| the half vector
//   o    the occlusion byte / 255
//   r    the roughness byte / 255, alpha = max(r^2, MinimumAlpha)
//   D    = alpha^2 / (pi ((n.h)+^2 (alpha^2 - 1) + 1)^2), GGX's distribution
//   F    = F0 + (1 - F0) (1 - l.h)^5, Schlick's Fresnel, F0 = Reflectance
//   c    = a (AmbientIntensity o + LightIntensity (n.l)+)
//        + LightIntensity F D (n.l)+ / (4 (l.h)^2)
//
// where x+ is max(x, 0): Lambert's diffuse with an ambient term that the
// occlusion darkens, and a highlight whose spread follows the roughness,
// with the Kelemen visibility term. Each channel's c is clamped to [0, 1]
// and encoded to sRGB (TSrgb). The arithmetic is single precision, so a
// channel may differ by one level from the exact computation.
class TMaterialShader {
public:
    static constexpr float AmbientIntensity = 0.25f;
    static constexpr float LightIntensity = 1;
    static constexpr float Reflectance = 0.04f;
    static constexpr float MinimumAlpha = 0.01f;

    explicit TMaterialShader(TLightDirection Direction);

    // 1 for Once, 2 for TwoByTwo: the copies of the maps across and down.
    static int Copies(TPreviewTiling Tiling);

    // Writes the lit maps into Pixels as 0xFFRRGGBB, row after row (as
    // QImage's Format_RGB32 takes them), Copies(Tiling) times across and
    // down: Pixels holds Width Copies x Height Copies of them. Throws
    // std::invalid_argument when a map or Pixels has another size.
    void Shade(const TMaterialMaps &Maps, TPreviewTiling Tiling, std::span<std::uint32_t> Pixels) const;

private:
    static constexpr std::size_t RunPixels = 256;

    // Count pixels of the maps from pixel First, Count at most RunPixels,
    // to Out.
    void ShadeRun(const TMaterialMaps &Maps, std::size_t First, std::size_t Count, std::uint32_t *Out) const;

    std::array<float, 3> FToLight;
    std::array<float, 3> FHalfway;
    // LightIntensity F / (4 pi (l.h)^2), the highlight's factor of alpha^2 /
    // ((n.h)^2 (alpha^2 - 1) + 1)^2 (n.l).
    float FHighlightScale;
};
