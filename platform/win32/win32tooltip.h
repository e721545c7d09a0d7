#pragma once

#include "platform/win32/win32api.h"

#include <string_view>

// The tool tips of one form's controls, one tooltip window for all.
class TWin32ToolTip {
public:
    explicit TWin32ToolTip(HWND Form);
    TWin32ToolTip(const TWin32ToolTip &) = delete;
    TWin32ToolTip &operator=(const TWin32ToolTip &) = delete;
    ~TWin32ToolTip();

    // Text shown over Control; empty for none.
    void Set(HWND Control, std::string_view Text);

private:
    HWND FForm;
    HWND FWindow;
};
