/*
 * Wraps a push button window. Its caption passes through UTF-8 window text, and a colour swatch is
 * drawn into a bitmap that the button owns and shows beside the caption. Click runs OnClick and
 * then, for a button with a modal result, sets that result on its form. Command is where the form
 * passes in the button's notifications and accelerators.
 */
#include "platform/win32/win32button.h"

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/win32/win32text.h"

#include <algorithm>

TWin32Button::TWin32Button(HWND Window, TWin32ToolTip &ToolTip, TForm &Form, TModalResult ModalResult)
    : TWin32Control(Window, ToolTip), FForm(Form), FModalResult(ModalResult)
{
}

TWin32Button::~TWin32Button()
{
    // Once set, the swatch bitmap belongs to this object, so it is freed here.
    if (FSwatch)
        DeleteObject(FSwatch);
}

std::string TWin32Button::Caption() const
{
    return Utf8WindowText(FWindow);
}

void TWin32Button::SetCaption(std::string_view Caption)
{
    SetUtf8WindowText(FWindow, Caption);
}

void TWin32Button::SetSwatch(std::optional<TGraphicsColor> Color)
{
    HBITMAP Swatch = nullptr;
    if (Color) {
        // A square as high as the caption's letters, framed in grey so that
        // a colour like the button's own still shows.
        RECT Client;
        GetClientRect(FWindow, &Client);
        // Half the client height, never less than 8 pixels: a button 30 pixels high gets a
        // 15-pixel square.
        const int Side = std::max(8, static_cast<int>(Client.bottom - Client.top) / 2);
        const HDC Screen = GetDC(FWindow);
        const HDC Drawing = CreateCompatibleDC(Screen);
        Swatch = CreateCompatibleBitmap(Screen, Side, Side);
        // The bitmap can be drawn on only while it is selected into the memory context; the old
        // object goes back before the context is deleted, so the bitmap is free to hand to the
        // button.
        const HGDIOBJ Old = SelectObject(Drawing, Swatch);
        const HBRUSH Fill = CreateSolidBrush(*Color);
        const RECT Square{0, 0, Side, Side};
        FillRect(Drawing, &Square, Fill);
        FrameRect(Drawing, &Square, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        DeleteObject(Fill);
        SelectObject(Drawing, Old);
        DeleteDC(Drawing);
        ReleaseDC(FWindow, Screen);
    }
    // The common controls' version 6 show an image beside the caption.
    SendMessageW(FWindow, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(Swatch));
    // The old bitmap is deleted only after the button has been given the new one (or none), so the
    // button never holds a deleted bitmap.
    if (FSwatch)
        DeleteObject(FSwatch);
    FSwatch = Swatch;
}

void TWin32Button::Click()
{
    // A disabled button ignores clicks, whether they come from the window, from an accelerator or
    // from code.
    if (!Enabled())
        return;
    if (OnClick)
        Application->CallHandler(OnClick);
    // OnClick runs first, so its handler still sees the form inside its modal loop.
    if (FModalResult != TModalResult::None)
        Application->CallHandler([this] { FForm.SetModalResult(FModalResult); });
}

void TWin32Button::Command(WORD Code)
{
    // Code 1 is what an accelerator sends, so a short cut clicks the button the same way the mouse
    // does.
    if (Code == BN_CLICKED || Code == 1)
        Click();
}
