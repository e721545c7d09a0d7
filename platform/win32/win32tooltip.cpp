/*
 * One tooltip window per form, with one tool per control. Each tool is named by the control's
 * handle and subclasses it, so the tooltip sees the control's mouse messages by itself.
 */
#include "platform/win32/win32tooltip.h"

#include "platform/runtime/windowstext.h"

#include <string>

namespace {

TOOLINFOW ToolOf(HWND Form, HWND Control)
{
    TOOLINFOW Tool{};
    Tool.cbSize = sizeof Tool;
    Tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    Tool.hwnd = Form;
    Tool.uId = reinterpret_cast<UINT_PTR>(Control);
    return Tool;
}

} // namespace

TWin32ToolTip::TWin32ToolTip(HWND Form)
    : FForm(Form),
      FWindow(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Form, nullptr, GetModuleHandleW(nullptr), nullptr))
{
    // Hints of several lines wrap at a width that reads well.
    SendMessageW(FWindow, TTM_SETMAXTIPWIDTH, 0, 400);
}

TWin32ToolTip::~TWin32ToolTip()
{
    DestroyWindow(FWindow);
}

void TWin32ToolTip::Set(HWND Control, std::string_view Text)
{
    TOOLINFOW Tool = ToolOf(FForm, Control);
    // Set always removes the old tool first, so setting a control twice leaves one tool, and empty
    // text leaves none.
    SendMessageW(FWindow, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&Tool));
    if (Text.empty())
        return;
    std::wstring Wide = WideOf(Text);
    Tool.lpszText = Wide.data();
    SendMessageW(FWindow, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&Tool));
}
