/*
 * Paints through a QPainter on a widget surface: bitmaps wrapped without a copy, frames in the
 * surface palette's highlight or dark colour, and wrapped text centred in the surface's whole
 * rectangle.
 */
#include "platform/qt/qtcanvas.h"

#include "platform/qt/bitmapimage.h"
#include "platform/qt/qttext.h"
#include "platform/runtime/bitmap.h"

#include <QPaintDevice>
#include <QPainter>
#include <QWidget>

void TQtCanvas::Draw(int X, int Y, const TBitmap &Bitmap)
{
    // An empty bitmap draws nothing.
    if (Bitmap.Width() == 0 || Bitmap.Height() == 0)
        return;
    FPainter.drawImage(X, Y, BitmapImage(Bitmap));
}

void TQtCanvas::Draw(double X, double Y, const TBitmap &Bitmap, double PixelsPerUnit)
{
    if (Bitmap.Width() == 0 || Bitmap.Height() == 0)
        return;
    QImage Image = BitmapImage(Bitmap);
    // With a ratio of 2, a 200 by 100 bitmap covers 100 by 50 units from (X, Y), one bitmap pixel
    // to each device pixel.
    Image.setDevicePixelRatio(PixelsPerUnit);
    FPainter.drawImage(QPointF(X, Y), Image);
}

double TQtCanvas::DevicePixelRatio() const
{
    return FPainter.device()->devicePixelRatioF();
}

void TQtCanvas::Frame(double Left, double Top, double Width, double Height, bool Highlight)
{
    FPainter.setPen(FSurface.palette().color(Highlight ? QPalette::Highlight : QPalette::Dark));
    // No brush, so only the outline is drawn and the inside keeps what was painted there.
    FPainter.setBrush(Qt::NoBrush);
    // Half a unit out, so that the one-unit line lies just outside.
    FPainter.drawRect(QRectF(Left, Top, Width, Height).adjusted(-0.5, -0.5, 0.5, 0.5));
}

void TQtCanvas::CentredText(std::string_view Text)
{
    // The surface's own rectangle, so the text is centred in the whole widget whatever was drawn
    // before.
    FPainter.drawText(FSurface.rect(), Qt::AlignCenter | Qt::TextWordWrap, QtText(Text));
}
