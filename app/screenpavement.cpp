/*
 * Rounds the tile size to the device ratio and redraws the kept pavement only when size or grooves
 * change.
 */
#include "app/screenpavement.h"

#include <algorithm>
#include <cmath>

int TScreenPavement::TileSizeFor(double DevicePixelRatio)
{
    return std::max(1, static_cast<int>(std::lround(DevicePixelRatio * NativeTileSize)));
}

const TBitmap &TScreenPavement::Pavement(const TTileGrid &Grooves, int TileSize)
{
    // A new size needs a new engine, and a new engine forces a redraw.
    const bool NewSize = !FEngine || FEngine->TileSize() != TileSize;
    if (NewSize)
        FEngine = std::make_unique<TTileEngine>(TileSize);
    if (NewSize || !FBitmap || Grooves != FGrooves) {
        DrawPavement(*FEngine, Grooves, FBitmap);
        FGrooves = Grooves;
    }
    return *FBitmap;
}
