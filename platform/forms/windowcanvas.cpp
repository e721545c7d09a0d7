#include "platform/forms/windowcanvas.h"

#include "platform/runtime/bitmap.h"

#include <QImage>
#include <QPainter>

void TWindowCanvas::Draw(int X, int Y, const TBitmap &Bitmap)
{
    if (Bitmap.Width() == 0 || Bitmap.Height() == 0)
        return;
    // A view of the bitmap's own rows, not a copy.
    const QImage View(Bitmap.ScanLine(0), Bitmap.Width(), Bitmap.Height(), Bitmap.BytesPerLine(), QImage::Format_RGB888);
    FPainter.drawImage(X, Y, View);
}
