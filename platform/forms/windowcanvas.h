#pragma once

class QPainter;
class TBitmap;

// The drawing surface of a window while it paints.
class TWindowCanvas {
public:
    explicit TWindowCanvas(QPainter &Painter) : FPainter(Painter) {}

    // Draws Bitmap unscaled with its top-left corner at (X, Y).
    void Draw(int X, int Y, const TBitmap &Bitmap);

    // Draws Bitmap with its top-left corner at (X, Y), PixelsPerUnit of its
    // pixels to each unit of the window's coordinates: on a screen of that
    // device pixel ratio, one to each device pixel.
    void Draw(int X, int Y, const TBitmap &Bitmap, double PixelsPerUnit);

    // Device pixels to each unit of the window's coordinates.
    double DevicePixelRatio() const;

private:
    QPainter &FPainter;
};
