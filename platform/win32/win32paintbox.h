#pragma once

#include "platform/forms/paintbox.h"
#include "platform/win32/win32control.h"

// A window of the widget set's own class that its form paints on, with the
// mouse, the arrow keys and the focus.
class TWin32PaintBox final : public TWin32Control<TPaintBox> {
public:
    // Made with the window it is given, of the class that Register names.
    TWin32PaintBox(HWND Window, TWin32ToolTip &ToolTip, double Ratio);

    static const wchar_t *Register();

    int Width() const override;
    int Height() const override;
    double DevicePixelRatio() const override { return FRatio; }
    void Invalidate() override { InvalidateRect(FWindow, nullptr, FALSE); }
    void SetCursor(TCursor Cursor) override;

private:
    static LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
    LRESULT Respond(UINT Message, WPARAM WParam, LPARAM LParam);
    void Paint(HDC Device);
    void Mouse(const std::function<void(int X, int Y)> &Handler, LPARAM LParam);

    double FRatio;
    TCursor FCursor = TCursor::Default;
    HFONT FFont = nullptr;
};
