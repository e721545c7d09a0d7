/*
 * A STATIC control wrapper whose caption is read and written as UTF-8. When it is built
 * auto-sized, every caption change resizes the window to the single-line extent of its text in the
 * control's own font.
 */
#include "platform/win32/win32label.h"

#include "platform/win32/win32text.h"

#include <string>

TWin32Label::TWin32Label(HWND Window, TWin32ToolTip &ToolTip, bool AutoSize) : TWin32Control(Window, ToolTip), FAutoSize(AutoSize)
{
    FitCaption();
}

std::string TWin32Label::Caption() const
{
    return Utf8WindowText(FWindow);
}

void TWin32Label::SetCaption(std::string_view Caption)
{
    SetUtf8WindowText(FWindow, Caption);
    FitCaption();
}

void TWin32Label::FitCaption()
{
    if (!FAutoSize)
        return;
    // The extra character leaves room for the terminating null that GetWindowTextW writes, and the
    // string is then cut to the count that call returns.
    std::wstring Text(static_cast<std::size_t>(GetWindowTextLengthW(FWindow)) + 1, L'\0');
    Text.resize(static_cast<std::size_t>(GetWindowTextW(FWindow, Text.data(), static_cast<int>(Text.size()))));
    const HDC Device = GetDC(FWindow);
    const HGDIOBJ Old = SelectObject(Device, reinterpret_cast<HGDIOBJ>(SendMessageW(FWindow, WM_GETFONT, 0, 0)));
    RECT Needed{0, 0, 0, 0};
    DrawTextW(Device, Text.c_str(), static_cast<int>(Text.size()), &Needed, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(Device, Old);
    ReleaseDC(FWindow, Device);
    SetWindowPos(FWindow, nullptr, 0, 0, Needed.right, Needed.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
