#include "tiles/tilescale.h"

#include "tiles/groove.h"
#include "tiles/tilesampling.h"

#include <numeric>

TTileScale::TTileScale(std::int64_t ImagePixels, std::int64_t TileCount)
    : FPixels(ImagePixels / std::gcd(ImagePixels, TileCount)), FTiles(TileCount / std::gcd(ImagePixels, TileCount))
{
}

// The products below stay within 64 bits: Pixels and Tiles are below 2^31,
// and a pixel or a tile within one repetition below Pixels or Tiles.

std::int64_t TTileScale::TileOf(std::int64_t Pixel) const
{
    const std::int64_t Within = Pixel % FPixels;
    return Pixel / FPixels * FTiles + FTiles * (2 * Within + 1) / (2 * FPixels);
}

std::int64_t TTileScale::FirstPixel(std::int64_t Tile) const
{
    // The least g with Tiles (2 g + 1) >= 2 Pixels t.
    const std::int64_t Within = Tile % FTiles;
    return Tile / FTiles * FPixels + (2 * FPixels * Within + FTiles - 1) / (2 * FTiles);
}

std::int64_t TTileScale::Offset(std::int64_t Pixel) const
{
    return FTiles * (2 * (Pixel % FPixels) + 1) % (2 * FPixels);
}

TExtended TTileScale::SampleCoordinate(std::int64_t Pixel) const
{
    return TExtended(TileUnits * Offset(Pixel) - FPixels) / TExtended(2 * FPixels);
}

bool TTileScale::IsInEdgeBand(std::int64_t Pixel) const
{
    return TileUnits * Offset(Pixel) < 2 * EdgeBandWidth * FPixels;
}
