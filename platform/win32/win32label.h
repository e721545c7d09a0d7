#pragma once

#include "platform/forms/label.h"
#include "platform/win32/win32control.h"

// A STATIC; an auto-sized one fits its caption in the form's font.
class TWin32Label final : public TWin32Control<TLabel> {
public:
    TWin32Label(HWND Window, TWin32ToolTip &ToolTip, bool AutoSize);

    std::string Caption() const override;
    void SetCaption(std::string_view Caption) override;

private:
    void FitCaption();

    bool FAutoSize;
};
