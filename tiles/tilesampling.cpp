#include "tiles/tilesampling.h"

TExtended SampleCoordinate(int I, int TileSize)
{
    const std::int64_t Numerator = std::int64_t{TileUnits} * (2 * std::int64_t{I} + 1) - TileSize;
    return TExtended(Numerator) / TExtended(2 * std::int64_t{TileSize});
}

