#include "platform/forms/windowcanvas.h"

#include "platform/forms/bitmapimage.h"
#include "platform/runtime/bitmap.h"

#include <QPainter>

void TWindowCanvas::Draw(int X, int Y, const TBitmap &Bitmap)
{
    if (Bitmap.Width() == 0 || Bitmap.Height() == 0)
        return;
    FPainter.drawImage(X, Y, BitmapImage(Bitmap));
}
