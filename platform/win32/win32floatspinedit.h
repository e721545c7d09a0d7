/*
 * Declares a decimal spin edit whose value, range and edit notifications all go to a
 * TWin32NumberBox on the edit; the up-down is the companion window, so enabling or hiding the
 * control acts on both.
 */
#pragma once

#include "platform/forms/floatspinedit.h"
#include "platform/win32/win32control.h"
#include "platform/win32/win32numberbox.h"

// An EDIT with an up-down control: a decimal.
class TWin32FloatSpinEdit final : public TWin32Control<TFloatSpinEdit> {
public:
    TWin32FloatSpinEdit(HWND Edit, HWND UpDown, TWin32ToolTip &ToolTip, TWin32NumberBox::TRange Range);

    double Value() const override { return FNumber.Value(); }
    void SetValue(double Value) override { FNumber.SetValue(Value); }
    void SetRange(double MinValue, double MaxValue) override { FNumber.SetRange(MinValue, MaxValue); }

    void Command(WORD Code) override { FNumber.Command(Code); }
    LRESULT Notify(const NMHDR &Header) override;

private:
    TWin32NumberBox FNumber;
};
