#pragma once

#include "tiles/tilegrid.h"
#include "tiles/tilevariation.h"

#include <cstdint>
#include <functional>

class TTileEngine;

// The exact height of image pixel (X, Y), as the plain arithmetic gives it.
using TExactHeight = std::function<double(std::int64_t X, std::int64_t Y)>;

// The exact heights of Grid's pavement drawn at Engine's scale, each
// tile's lowered as Variation says; all three must outlive it.
TExactHeight ExactHeightOf(const TTileGrid &Grid, const TTileEngine &Engine, const TTileVariation &Variation = TTileVariation::None());

// The height of the flat top of each pixel's tile along image row Y, into
// Row: a handed height equal to it is exact, as the heights of the clamp
// are (1 lowered by the tile's factor, which no lesser height reaches).
// Empty where every tile's top is 1.
using TTileTops = std::function<void(std::int64_t Y, double *Row)>;
TTileTops TileTopsOf(const TTileGrid &Grid, const TTileEngine &Engine, const TTileVariation &Variation);
