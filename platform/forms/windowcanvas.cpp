/*
 * Draws bitmaps through the canvas's QPainter by wrapping their rows without a copy. The second
 * overload tags the image with a pixel ratio so that Qt scales it down by that factor.
 */
#include "platform/forms/windowcanvas.h"

#include "platform/forms/bitmapimage.h"
#include "platform/runtime/bitmap.h"

#include <QPaintDevice>
#include <QPainter>

void TWindowCanvas::Draw(int X, int Y, const TBitmap &Bitmap)
{
    // An empty bitmap draws nothing.
    if (Bitmap.Width() == 0 || Bitmap.Height() == 0)
        return;
    FPainter.drawImage(X, Y, BitmapImage(Bitmap));
}

void TWindowCanvas::Draw(int X, int Y, const TBitmap &Bitmap, double PixelsPerUnit)
{
    if (Bitmap.Width() == 0 || Bitmap.Height() == 0)
        return;
    QImage Image = BitmapImage(Bitmap);
    // With 2, a 200-pixel-wide bitmap covers 100 units.
    Image.setDevicePixelRatio(PixelsPerUnit);
    FPainter.drawImage(X, Y, Image);
}

double TWindowCanvas::DevicePixelRatio() const
{
    return FPainter.device()->devicePixelRatioF();
}
