#pragma once

#include <cstdint>
#include <span>

// A material's maps as they lie in memory, Width x Height pixels each, row
// after row from the top: the albedo as sRGB R, G, B bytes; the normals as
// R, G, B bytes in the OpenGL convention (each channel (n + 1) 127.5, green
// up the image) as paver-render writes them; the roughness and the ambient
// occlusion as one linear byte each (255: fully rough, fully open to the
// sky).
struct TMaterialMaps {
    int Width = 0;
    int Height = 0;
    std::span<const std::uint8_t> Albedo;
    std::span<const std::uint8_t> Normals;
    std::span<const std::uint8_t> Roughness;
    std::span<const std::uint8_t> Occlusion;
};
