/*
 * Adapts a number box that owns the EDIT to a spin edit's integer interface, rounding its values
 * to the nearest int. Each change the box reports reaches OnChange through the application's
 * handler call.
 */
#include "platform/win32/win32spinedit.h"

#include "platform/forms/application.h"

#include <cmath>


TWin32SpinEdit::TWin32SpinEdit(HWND Edit, HWND UpDown, TWin32ToolTip &ToolTip, TWin32NumberBox::TRange Range)
    : TWin32Control(Edit, ToolTip, UpDown), FNumber(Edit, std::move(Range), [this] {
          if (OnChange)
              Application->CallHandler(OnChange);
      })
{
}

int TWin32SpinEdit::Value() const
{
    return static_cast<int>(std::lround(FNumber.Value()));
}

void TWin32SpinEdit::SetValue(int Value)
{
    FNumber.SetValue(Value);
}

int TWin32SpinEdit::MaxValue() const
{
    return static_cast<int>(std::lround(FNumber.MaxValue()));
}

void TWin32SpinEdit::SetMaxValue(int Value)
{
    // Only the upper end changes; the minimum is kept.
    FNumber.SetRange(FNumber.MinValue(), Value);
}

LRESULT TWin32SpinEdit::Notify(const NMHDR &Header)
{
    if (Header.code != UDN_DELTAPOS)
        return 0;
    // Each arrow click becomes a step of the number box, by the delta the up-down reports.
    FNumber.Step(reinterpret_cast<const NMUPDOWN &>(Header).iDelta);
    // The up-down control keeps no position of its own.
    return 1;
}
