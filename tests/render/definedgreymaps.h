#pragma once

// The roughness and occlusion maps by their formulas in docs/maps.md,
// computed from heights apart from the renderer.
#include "tests/render/definedheights.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// r = R + (1 - R)(1 - h), stored as round(255 r).
inline std::vector<std::uint8_t> DefinedRoughness(const std::vector<double> &Heights, double Roughness)
{
    std::vector<std::uint8_t> Grey;
    for (const double Height : Heights)
        Grey.push_back(static_cast<std::uint8_t>(std::nearbyint(255 * (Roughness + (1 - Roughness) * (1 - Height)))));
    return Grey;
}

// The occlusion with a reach of 3 units and a strength of 1.5: the sum of
// the height samples over the box around each pixel read from a table of
// sums over the image repeated around itself, the wrap-around.
// PixelsPerTile is the tile size, or the image's width over its columns.
inline std::vector<std::uint8_t> DefinedOcclusion(const std::vector<double> &Heights, int Width, double PixelsPerTile, double Relief)
{
    const std::vector<std::uint16_t> Samples = DefinedSamples(Heights);
    const int Height = static_cast<int>(Heights.size()) / Width;
    const int Reach = std::max(1, static_cast<int>(std::nearbyint(3.0 * PixelsPerTile / 30)));
    const int ReachX = std::min(Reach, (Width - 1) / 2), ReachY = std::min(Reach, (Height - 1) / 2);
    // Sums[j][i]: the samples of the repeated image above and left of (i, j),
    // the image's (0, 0) at (ReachX, ReachY).
    const int SumsWidth = Width + 2 * ReachX + 1, SumsHeight = Height + 2 * ReachY + 1;
    std::vector<std::int64_t> Sums(static_cast<std::size_t>(SumsWidth) * static_cast<std::size_t>(SumsHeight));
    const auto SumAt = [&](int I, int J) -> std::int64_t & { return Sums[static_cast<std::size_t>(J) * SumsWidth + I]; };
    for (int J = 1; J < SumsHeight; ++J)
        for (int I = 1; I < SumsWidth; ++I) {
            const int X = ((I - 1 - ReachX) % Width + Width) % Width, Y = ((J - 1 - ReachY) % Height + Height) % Height;
            SumAt(I, J) = Samples[static_cast<std::size_t>(Y) * Width + X] + SumAt(I - 1, J) + SumAt(I, J - 1) - SumAt(I - 1, J - 1);
        }
    const std::int64_t BoxPixels = std::int64_t{2 * ReachX + 1} * (2 * ReachY + 1);
    const double Scale = 1.5 * Relief / 3 / (65535.0 * static_cast<double>(BoxPixels));
    std::vector<std::uint8_t> Grey;
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            const std::int64_t Box = SumAt(X + 2 * ReachX + 1, Y + 2 * ReachY + 1) - SumAt(X, Y + 2 * ReachY + 1) -
                SumAt(X + 2 * ReachX + 1, Y) + SumAt(X, Y);
            const std::int64_t Deficit = Box - BoxPixels * Samples[static_cast<std::size_t>(Y) * Width + X];
            const double Dark = std::min(1.0, static_cast<double>(std::max<std::int64_t>(0, Deficit)) * Scale);
            Grey.push_back(static_cast<std::uint8_t>(std::nearbyint(255 * (1 - Dark))));
        }
    return Grey;
}
