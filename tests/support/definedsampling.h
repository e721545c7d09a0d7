#pragma once

#include "platform/runtime/extended.h"

#include <cstdint>

// Where pixel G of a side of Pixels pixels over Tiles tiles samples, by the
// definition in its own unreduced integers, apart from the code: the centre
// at u = 30 Tiles (2G + 1) / (2 Pixels) units, in tile t = floor(u / 30),
// sampling X = u - 30 t - 1/2 as 30 Tiles (2G + 1) - 60 Pixels t - Pixels
// divided once by 2 Pixels in the extended type; in the band where
// u - 30 t < 2. Its integers hold the sides of the tests, not the largest.
struct TDefinedSample {
    std::int64_t Tile;
    TExtended X;
    bool InBand;
};

inline TDefinedSample DefinedSample(std::int64_t G, std::int64_t Pixels, std::int64_t Tiles)
{
    const std::int64_t TwiceU = 30 * Tiles * (2 * G + 1); // 2 Pixels u
    const std::int64_t Tile = TwiceU / (60 * Pixels);
    return {Tile, TExtended(TwiceU - 60 * Pixels * Tile - Pixels) / TExtended(2 * Pixels), TwiceU - 60 * Pixels * Tile < 4 * Pixels};
}
