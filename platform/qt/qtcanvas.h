#pragma once

#include "platform/forms/windowcanvas.h"

class QPainter;
class QWidget;

// A widget's surface while it paints: QPainter on it, in its device
// independent units, its bitmaps drawn one pixel to each device pixel where
// asked.
class TQtCanvas : public TWindowCanvas {
public:
    TQtCanvas(QPainter &Painter, const QWidget &Surface) : FPainter(Painter), FSurface(Surface) {}

    void Draw(int X, int Y, const TBitmap &Bitmap) override;
    void Draw(double X, double Y, const TBitmap &Bitmap, double PixelsPerUnit) override;
    double DevicePixelRatio() const override;
    void Frame(double Left, double Top, double Width, double Height, bool Highlight) override;
    void CentredText(std::string_view Text) override;

private:
    QPainter &FPainter;
    const QWidget &FSurface;
};
