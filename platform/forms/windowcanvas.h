#pragma once

#include <string_view>

class TBitmap;

// The drawing surface of a form or paint box while it paints, in the
// window's units from its top-left corner.
class TWindowCanvas {
public:
    TWindowCanvas() = default;
    TWindowCanvas(const TWindowCanvas &) = delete;
    TWindowCanvas &operator=(const TWindowCanvas &) = delete;
    virtual ~TWindowCanvas() = default;

    // Draws Bitmap unscaled with its top-left corner at (X, Y).
    virtual void Draw(int X, int Y, const TBitmap &Bitmap) = 0;
    // Draws Bitmap with its top-left corner at (X, Y), PixelsPerUnit of its
    // pixels to each unit of the window's coordinates: on a screen of that
    // device pixel ratio, one to each device pixel.
    virtual void Draw(double X, double Y, const TBitmap &Bitmap, double PixelsPerUnit) = 0;
    // Device pixels to each unit of the window's coordinates.
    virtual double DevicePixelRatio() const = 0;
    // A one-unit frame just outside the rectangle, in the colour of a
    // highlight (the focus) or of a dark edge.
    virtual void Frame(double Left, double Top, double Width, double Height, bool Highlight) = 0;
    // Text wrapped at and centred in the whole surface.
    virtual void CentredText(std::string_view Text) = 0;
};
