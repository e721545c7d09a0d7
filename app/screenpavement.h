#pragma once

#include "platform/runtime/bitmap.h"
#include "tiles/pavementgenerator.h"
#include "tiles/tileengine.h"

#include <memory>

// The pavement as a screen of any pixel density shows it sharply: its tiles
// drawn again at the size that gives one image pixel to each device pixel.
// Kept until the pavement or the size changes.
class TScreenPavement {
public:
    // The tile size for a device pixel ratio: 30 times it where that is a
    // whole number, else the nearest, at least one pixel.
    static int TileSizeFor(double DevicePixelRatio);

    // The pavement of Grooves at TileSize.
    const TBitmap &Pavement(const TTileGrid &Grooves, int TileSize);

private:
    std::unique_ptr<TTileEngine> FEngine;
    std::unique_ptr<TBitmap> FBitmap;
    TTileGrid FGrooves;
};
