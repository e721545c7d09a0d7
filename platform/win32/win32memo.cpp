/*
 * A multi-line EDIT wrapper that appends lines at the end of its text and splits that text at
 * CRLF. Unless it wants tabs, a subclass procedure installed in the constructor and removed in the
 * destructor keeps it from claiming Tab.
 */
#include "platform/win32/win32memo.h"

#include "platform/runtime/windowstext.h"
#include "platform/win32/win32text.h"

#include <string>

TWin32Memo::TWin32Memo(HWND Window, TWin32ToolTip &ToolTip, bool WantTabs) : TWin32Control(Window, ToolTip), FWantTabs(WantTabs)
{
    if (!FWantTabs)
        SetWindowSubclass(FWindow, WithoutTab, 0, 0);
}

TWin32Memo::~TWin32Memo()
{
    if (!FWantTabs)
        RemoveWindowSubclass(FWindow, WithoutTab, 0);
}

// A multi-line edit asks the dialog manager for every key, Tab among them:
// without this, Tab would be typed into it.
LRESULT CALLBACK TWin32Memo::WithoutTab(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR, DWORD_PTR)
{
    // Flags are cleared from the default reply, so the edit keeps every other key it asks for. For
    // Tab's own keydown the want-all-keys and want-message flags go too; otherwise only want-tab
    // is cleared.
    LRESULT Result = DefSubclassProc(Window, Message, WParam, LParam);
    if (Message == WM_GETDLGCODE) {
        const auto *Key = reinterpret_cast<const MSG *>(LParam);
        if (Key && Key->message == WM_KEYDOWN && Key->wParam == VK_TAB)
            Result &= ~(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
        else
            Result &= ~DLGC_WANTTAB;
    }
    return Result;
}

void TWin32Memo::AddLine(std::string_view Line)
{
    const int End = GetWindowTextLengthW(FWindow);
    // The CRLF goes only before a line added to non-empty text, so the first line has no leading
    // break.
    const std::wstring Added = WideOf(End == 0 ? std::string(Line) : "\r\n" + std::string(Line));
    SendMessageW(FWindow, EM_SETSEL, static_cast<WPARAM>(End), End);
    SendMessageW(FWindow, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(Added.c_str()));
    SendMessageW(FWindow, EM_SCROLLCARET, 0, 0);
}

std::vector<std::string> TWin32Memo::Lines() const
{
    const std::string Text = Utf8WindowText(FWindow);
    std::vector<std::string> Lines;
    if (Text.empty())
        return Lines;
    for (std::size_t Start = 0;;) {
        const std::size_t Break = Text.find("\r\n", Start);
        // When Break is npos, npos minus Start runs past the end and substr takes the rest. For
        // example, a\r\nb gives a and b, and a trailing CRLF gives a final empty line.
        Lines.push_back(Text.substr(Start, Break - Start));
        if (Break == std::string::npos)
            return Lines;
        Start = Break + 2;
    }
}
