#pragma once

#include "platform/forms/checkbox.h"
#include "platform/win32/win32control.h"

// A BUTTON of the automatic check box style.
class TWin32CheckBox final : public TWin32Control<TCheckBox> {
public:
    using TWin32Control::TWin32Control;

    bool Checked() const override;
    void SetChecked(bool Checked) override;

    void Command(WORD Code) override;
};
