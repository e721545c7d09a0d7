/*
 * Wraps the bitmap's rows, starting at its first scan line, as RGB with one byte for each channel.
 */
#include "platform/qt/bitmapimage.h"

#include "platform/runtime/bitmap.h"

QImage BitmapImage(const TBitmap &Bitmap)
{
    return QImage(Bitmap.ScanLine(0), Bitmap.Width(), Bitmap.Height(), Bitmap.BytesPerLine(), QImage::Format_RGB888);
}
