#pragma once

#include "tiles/tilegrid.h"

#include <cstdint>
#include <functional>

class TTileEngine;

// The exact height of image pixel (X, Y), as the plain arithmetic gives it.
using TExactHeight = std::function<double(std::int64_t X, std::int64_t Y)>;

// The exact heights of Grid's pavement drawn at Engine's scale; both
// must outlive it.
TExactHeight ExactHeightOf(const TTileGrid &Grid, const TTileEngine &Engine);
