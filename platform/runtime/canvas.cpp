/*
 * Reads and writes single pixels and copies whole bitmaps, each clipped to the target bitmap. A
 * pixel is three bytes, red first, three bytes per column of its row.
 */
#include "platform/runtime/canvas.h"

#include "platform/runtime/bitmap.h"

#include <algorithm>
#include <cstring>

bool TCanvas::Contains(int X, int Y) const
{
    return X >= 0 && Y >= 0 && X < FBitmap.Width() && Y < FBitmap.Height();
}

TGraphicsColor TCanvas::Pixels(int X, int Y) const
{
    if (!Contains(X, Y))
        return 0;
    const std::uint8_t *Pixel = FBitmap.ScanLine(Y) + X * 3;
    return RGBToColor(Pixel[0], Pixel[1], Pixel[2]);
}

void TCanvas::SetPixels(int X, int Y, TGraphicsColor Color)
{
    if (!Contains(X, Y))
        return;
    std::uint8_t *Pixel = FBitmap.ScanLine(Y) + X * 3;
    Pixel[0] = Red(Color);
    Pixel[1] = Green(Color);
    Pixel[2] = Blue(Color);
}

void TCanvas::Draw(int X, int Y, const TBitmap &Source)
{
    // The source's rectangle is cut to the target. For example, X = -2 with a 5-wide source over a
    // 10-wide bitmap gives Left 0 and Right 3, so columns 0 to 2 are copied from source column 2
    // on.
    const int Left = std::max(X, 0);
    const int Top = std::max(Y, 0);
    const int Right = std::min(X + Source.Width(), FBitmap.Width());
    const int Bottom = std::min(Y + Source.Height(), FBitmap.Height());
    if (Left >= Right || Top >= Bottom)
        return;
    const std::size_t RowBytes = static_cast<std::size_t>(Right - Left) * 3;
    for (int Row = Top; Row < Bottom; ++Row)
        std::memcpy(FBitmap.ScanLine(Row) + Left * 3, Source.ScanLine(Row - Y) + (Left - X) * 3, RowBytes);
}
