#pragma once

class QPainter;
class TBitmap;

// The drawing surface of a window while it paints.
class TWindowCanvas {
public:
    explicit TWindowCanvas(QPainter &Painter) : FPainter(Painter) {}

    // Draws Bitmap unscaled with its top-left corner at (X, Y).
    void Draw(int X, int Y, const TBitmap &Bitmap);

private:
    QPainter &FPainter;
};
