/*
 * A spin edit whose value, range and EDIT notifications all belong to a number box; the up-down
 * control only sends steps.
 */
#pragma once

#include "platform/forms/spinedit.h"
#include "platform/win32/win32control.h"
#include "platform/win32/win32numberbox.h"

// An EDIT with an up-down control: an integer.
class TWin32SpinEdit final : public TWin32Control<TSpinEdit> {
public:
    TWin32SpinEdit(HWND Edit, HWND UpDown, TWin32ToolTip &ToolTip, TWin32NumberBox::TRange Range);

    int Value() const override;
    void SetValue(int Value) override;
    int MaxValue() const override;
    void SetMaxValue(int Value) override;

    void Command(WORD Code) override { FNumber.Command(Code); }
    LRESULT Notify(const NMHDR &Header) override;

private:
    TWin32NumberBox FNumber;
};
