#pragma once

#include "platform/runtime/graphics.h"

class TBitmap;

// The drawing surface of a bitmap. Like a real canvas it clips: a pixel
// outside the bitmap reads as 0 and ignores writes.
class TCanvas {
public:
    explicit TCanvas(TBitmap &Bitmap) : FBitmap(Bitmap) {}
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    TGraphicsColor Pixels(int X, int Y) const;
    void SetPixels(int X, int Y, TGraphicsColor Color);

    // Copies Source unchanged with its top-left corner at (X, Y).
    void Draw(int X, int Y, const TBitmap &Source);

private:
    bool Contains(int X, int Y) const;

    TBitmap &FBitmap;
};
