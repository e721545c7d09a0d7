#pragma once

#include "platform/win32/win32api.h"

// A control's side that its form's window procedure talks to: the
// notifications its windows send their parent.
class TWin32Child {
public:
    TWin32Child() = default;
    TWin32Child(const TWin32Child &) = delete;
    TWin32Child &operator=(const TWin32Child &) = delete;
    virtual ~TWin32Child() = default;

    // The window that takes the focus and the tool tip.
    virtual HWND Handle() const = 0;
    // A WM_COMMAND notification code; an accelerator's comes as 1.
    virtual void Command(WORD) {}
    // A WM_NOTIFY from one of its windows.
    virtual LRESULT Notify(const NMHDR &) { return 0; }
};
