#pragma once

// The normal map by its definition, computed from heights apart from the
// renderer, the image wrapping at its edges.
#include "tests/support/images.h"

#include <cmath>
#include <vector>

// PixelsPerTile is the tile size, or the image's width over its columns.
inline TImage DefinedNormals(const std::vector<double> &Heights, int Width, double PixelsPerTile, double Relief, bool DirectX)
{
    const int Height = static_cast<int>(Heights.size()) / Width;
    const double Scale = Relief * PixelsPerTile / 60;
    const auto At = [&](int X, int Y) { return Heights[static_cast<std::size_t>((Y + Height) % Height * Width + (X + Width) % Width)]; };
    TImage Image{Width, Height, {}};
    for (int Y = 0; Y < Height; ++Y) {
        for (int X = 0; X < Width; ++X) {
            const double GradientX = (At(X + 1, Y) - At(X - 1, Y)) * Scale;
            const double GradientY = (At(X, Y + 1) - At(X, Y - 1)) * Scale;
            const double Length = std::sqrt(GradientX * GradientX + GradientY * GradientY + 1);
            for (const double Component : {-GradientX / Length, (DirectX ? -GradientY : GradientY) / Length, 1 / Length})
                Image.Pixels.push_back(static_cast<std::uint8_t>(std::nearbyint((Component + 1) * 127.5)));
        }
    }
    return Image;
}
