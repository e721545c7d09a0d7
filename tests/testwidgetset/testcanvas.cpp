#include "tests/testwidgetset/testcanvas.h"

#include "platform/runtime/bitmap.h"

void TTestCanvas::Draw(int X, int Y, const TBitmap &Bitmap)
{
    Draw(X, Y, Bitmap, 1);
}

void TTestCanvas::Draw(double X, double Y, const TBitmap &Bitmap, double PixelsPerUnit)
{
    TDrawing::TDrawnBitmap Drawn{X, Y, Bitmap.Width(), Bitmap.Height(), PixelsPerUnit, {}};
    for (int Row = 0; Row < Bitmap.Height(); ++Row)
        Drawn.Pixels.insert(Drawn.Pixels.end(), Bitmap.ScanLine(Row), Bitmap.ScanLine(Row) + 3 * Bitmap.Width());
    FDrawing.Bitmaps.push_back(std::move(Drawn));
}

void TTestCanvas::Frame(double Left, double Top, double Width, double Height, bool Highlight)
{
    FDrawing.Frames.push_back({Left, Top, Width, Height, Highlight});
}
