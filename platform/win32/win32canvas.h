#pragma once

#include "platform/forms/windowcanvas.h"
#include "platform/win32/win32api.h"

// A window's device context while it paints; a unit of the window's
// coordinates is Ratio device pixels.
class TWin32Canvas final : public TWindowCanvas {
public:
    TWin32Canvas(HDC Device, HWND Window, double Ratio) : FDevice(Device), FWindow(Window), FRatio(Ratio) {}

    void Draw(int X, int Y, const TBitmap &Bitmap) override;
    void Draw(double X, double Y, const TBitmap &Bitmap, double PixelsPerUnit) override;
    double DevicePixelRatio() const override { return FRatio; }
    void Frame(double Left, double Top, double Width, double Height, bool Highlight) override;
    void CentredText(std::string_view Text) override;

private:
    int Device(double Units) const;

    HDC FDevice;
    HWND FWindow;
    double FRatio;
};
