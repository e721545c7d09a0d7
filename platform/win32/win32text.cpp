/*
 * Converts window text between its wide form and UTF-8; reading uses a buffer one longer than the
 * reported length, for the ending zero.
 */
#include "platform/win32/win32text.h"

#include "platform/runtime/windowstext.h"

std::string Utf8WindowText(HWND Window)
{
    std::wstring Wide(static_cast<std::size_t>(GetWindowTextLengthW(Window)) + 1, L'\0');
    Wide.resize(static_cast<std::size_t>(GetWindowTextW(Window, Wide.data(), static_cast<int>(Wide.size()))));
    return Utf8Of(Wide);
}

void SetUtf8WindowText(HWND Window, std::string_view Text)
{
    SetWindowTextW(Window, WideOf(Text).c_str());
}
