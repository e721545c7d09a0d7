#pragma once

#include "render/bandrenderer.h"

#include <cstdint>
#include <span>

// A band of heights alone, rows of Width from image row FirstRow, as the
// band renderer hands a map's writer.
inline TBand HeightBand(std::span<const double> Heights, std::int64_t FirstRow, std::int64_t Width)
{
    return {{}, Heights, FirstRow, static_cast<int>(static_cast<std::int64_t>(Heights.size()) / Width)};
}
