/*
 * Wraps a one-line edit. Its text passes as UTF-8, and its selection goes through EM_SETSEL and
 * EM_GETSEL. OnChange runs on each EN_CHANGE the form passes in, whether the user typed or SetText
 * changed the text.
 */
#include "platform/win32/win32edit.h"

#include "platform/forms/application.h"
#include "platform/win32/win32text.h"

std::string TWin32Edit::Text() const
{
    return Utf8WindowText(FWindow);
}

void TWin32Edit::SetText(std::string_view Text)
{
    // EN_CHANGE follows, which tells OnChange; the same text is no change.
    if (Text != this->Text())
        SetUtf8WindowText(FWindow, Text);
}

void TWin32Edit::Select(int Start, int Length)
{
    // The selection runs from Start to Start + Length, counted in the UTF-16 characters of the
    // window's text.
    SendMessageW(FWindow, EM_SETSEL, static_cast<WPARAM>(Start), Start + Length);
}

int TWin32Edit::SelStart() const
{
    DWORD Start = 0;
    SendMessageW(FWindow, EM_GETSEL, reinterpret_cast<WPARAM>(&Start), 0);
    return static_cast<int>(Start);
}

int TWin32Edit::SelLength() const
{
    DWORD Start = 0, End = 0;
    SendMessageW(FWindow, EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    // EM_GETSEL writes the start and end positions; their difference is the length.
    return static_cast<int>(End - Start);
}

void TWin32Edit::Command(WORD Code)
{
    if (Code == EN_CHANGE && OnChange)
        Application->CallHandler(OnChange);
}
