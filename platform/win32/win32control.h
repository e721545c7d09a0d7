#pragma once

#include "platform/win32/win32child.h"
#include "platform/win32/win32tooltip.h"

#include <string>
#include <string_view>

// What every control of the win32 widget set does alike, on its window and,
// for a spin edit, on the up-down control beside it.
template <class TBase>
class TWin32Control : public TBase, public TWin32Child {
public:
    TWin32Control(HWND Window, TWin32ToolTip &ToolTip, HWND Companion = nullptr)
        : FWindow(Window), FCompanion(Companion), FToolTip(ToolTip)
    {
    }

    HWND Handle() const override { return FWindow; }

    bool Enabled() const override { return IsWindowEnabled(FWindow); }
    void SetEnabled(bool Enabled) override
    {
        EnableWindow(FWindow, Enabled);
        if (FCompanion)
            EnableWindow(FCompanion, Enabled);
    }
    bool Visible() const override { return GetWindowLongW(FWindow, GWL_STYLE) & WS_VISIBLE; }
    void SetVisible(bool Visible) override
    {
        ShowWindow(FWindow, Visible ? SW_SHOWNA : SW_HIDE);
        if (FCompanion)
            ShowWindow(FCompanion, Visible ? SW_SHOWNA : SW_HIDE);
    }
    std::string Hint() const override { return FHint; }
    void SetHint(std::string_view Hint) override
    {
        FHint = Hint;
        FToolTip.Set(FWindow, Hint);
    }
    // An editable combo box's focus is on the edit inside it.
    bool Focused() const override
    {
        const HWND Focus = GetFocus();
        return Focus && (Focus == FWindow || IsChild(FWindow, Focus));
    }
    void SetFocus() override { ::SetFocus(FWindow); }

protected:
    HWND FWindow;
    HWND FCompanion;

private:
    TWin32ToolTip &FToolTip;
    std::string FHint;
};
