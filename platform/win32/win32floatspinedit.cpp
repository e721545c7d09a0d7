/*
 * Joins an edit and its up-down control. TWin32NumberBox keeps the value and calls OnChange, and
 * each arrow step of the up-down is passed to it as a delta.
 */
#include "platform/win32/win32floatspinedit.h"

#include "platform/forms/application.h"

TWin32FloatSpinEdit::TWin32FloatSpinEdit(HWND Edit, HWND UpDown, TWin32ToolTip &ToolTip, TWin32NumberBox::TRange Range)
    : TWin32Control(Edit, ToolTip, UpDown), FNumber(Edit, std::move(Range), [this] {
          if (OnChange)
              Application->CallHandler(OnChange);
      })
{
}

LRESULT TWin32FloatSpinEdit::Notify(const NMHDR &Header)
{
    if (Header.code != UDN_DELTAPOS)
        return 0;
    // A UDN_DELTAPOS notification is an NMUPDOWN whose first member is this header.
    FNumber.Step(reinterpret_cast<const NMUPDOWN &>(Header).iDelta);
    // The up-down control keeps no position of its own.
    return 1;
}
