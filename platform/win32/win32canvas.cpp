/*
 * Paints on a window's device context in window units scaled by the ratio to device pixels.
 * Bitmaps become bottom-up 24-bit DIBs and are either copied pixel for pixel or stretched. A frame
 * is four filled strips around a rectangle. Text is word-wrapped in the window's font and centred
 * in the client area.
 */
#include "platform/win32/win32canvas.h"

#include "platform/runtime/bitmap.h"
#include "platform/runtime/windowstext.h"
#include "platform/win32/win32dib.h"

#include <algorithm>
#include <cmath>
#include <string>

int TWin32Canvas::Device(double Units) const
{
    // Rounds to the nearest device pixel: 10 units at ratio 1.5 give 15, and 3 units give 4.5,
    // which rounds away from zero to 5.
    return static_cast<int>(std::lround(Units * FRatio));
}

void TWin32Canvas::Draw(int X, int Y, const TBitmap &Bitmap)
{
    Draw(static_cast<double>(X), static_cast<double>(Y), Bitmap, 1.0);
}

void TWin32Canvas::Draw(double X, double Y, const TBitmap &Bitmap, double PixelsPerUnit)
{
    // An empty bitmap draws nothing.
    if (Bitmap.Width() == 0 || Bitmap.Height() == 0)
        return;
    BITMAPINFO Info{};
    Info.bmiHeader = DibHeader(Bitmap);
    const std::vector<std::uint8_t> Rows = DibRows(Bitmap);
    const int Left = Device(X), Top = Device(Y);
    // Bitmap pixels divided by pixels per unit and then scaled: 200 pixels at 2 a unit and ratio
    // 1.5 span 150 device pixels.
    const int Width = static_cast<int>(std::lround(Bitmap.Width() * FRatio / PixelsPerUnit));
    const int Height = static_cast<int>(std::lround(Bitmap.Height() * FRatio / PixelsPerUnit));
    // One bitmap pixel to each device pixel is copied as it is, to the pixel.
    if (Width == Bitmap.Width() && Height == Bitmap.Height()) {
        SetDIBitsToDevice(FDevice, Left, Top, static_cast<DWORD>(Width), static_cast<DWORD>(Height), 0, 0, 0,
            static_cast<UINT>(Bitmap.Height()), Rows.data(), &Info, DIB_RGB_COLORS);
        return;
    }
    // COLORONCOLOR drops or repeats whole pixels instead of blending them.
    SetStretchBltMode(FDevice, COLORONCOLOR);
    StretchDIBits(FDevice, Left, Top, Width, Height, 0, 0, Bitmap.Width(), Bitmap.Height(), Rows.data(), &Info, DIB_RGB_COLORS,
        SRCCOPY);
}

void TWin32Canvas::Frame(double Left, double Top, double Width, double Height, bool Highlight)
{
    // One unit thick, but never less than one device pixel.
    const int Thickness = std::max(1, Device(1));
    // The frame lies just outside the rectangle, so it never covers what is drawn inside it.
    const RECT Outside{Device(Left) - Thickness, Device(Top) - Thickness, Device(Left + Width) + Thickness,
        Device(Top + Height) + Thickness};
    // A system colour brush belongs to the system, so it is not deleted here.
    const HBRUSH Brush = GetSysColorBrush(Highlight ? COLOR_HIGHLIGHT : COLOR_3DDKSHADOW);
    // Top, bottom, left and right strips; each corner belongs to two strips.
    const RECT Edges[] = {
        {Outside.left, Outside.top, Outside.right, Outside.top + Thickness},
        {Outside.left, Outside.bottom - Thickness, Outside.right, Outside.bottom},
        {Outside.left, Outside.top, Outside.left + Thickness, Outside.bottom},
        {Outside.right - Thickness, Outside.top, Outside.right, Outside.bottom},
    };
    for (const RECT &Edge : Edges)
        FillRect(FDevice, &Edge, Brush);
}

void TWin32Canvas::CentredText(std::string_view Text)
{
    const std::wstring Wide = WideOf(Text);
    RECT Whole;
    GetClientRect(FWindow, &Whole);
    // The font is the one the window reports through WM_GETFONT, so measuring and drawing both use
    // it.
    const HGDIOBJ Old = SelectObject(FDevice, reinterpret_cast<HGDIOBJ>(SendMessageW(FWindow, WM_GETFONT, 0, 0)));
    RECT Needed = Whole;
    const UINT Format = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
    // With DT_CALCRECT nothing is drawn; Needed gets the height of the text wrapped to the client
    // width.
    DrawTextW(FDevice, Wide.c_str(), static_cast<int>(Wide.size()), &Needed, Format | DT_CALCRECT);
    RECT Centred = Whole;
    // The top moves down by half the spare height: in an area 200 high with 60 of text, the text
    // starts at 70.
    Centred.top += ((Whole.bottom - Whole.top) - (Needed.bottom - Needed.top)) / 2;
    SetBkMode(FDevice, TRANSPARENT);
    SetTextColor(FDevice, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextW(FDevice, Wide.c_str(), static_cast<int>(Wide.size()), &Centred, Format);
    // Puts back the font the context had before.
    SelectObject(FDevice, Old);
}
