#pragma once

#include "platform/forms/checkbox.h"
#include "tests/testwidgetset/testcontrol.h"

class TTestCheckBox : public TTestControl<TCheckBox> {
public:
    TTestCheckBox(TTestFormPeer &Form, const TControlDescription &Description)
        : TTestControl(Form, Description), FChecked(Description.Checked)
    {
    }

    bool Checked() const override { return FChecked; }
    void SetChecked(bool Checked) override
    {
        if (Checked == FChecked)
            return;
        FChecked = Checked;
        Fire(OnChange);
    }
    // As the user's click does: toggles it when it can be reached.
    void Click()
    {
        if (Usable())
            SetChecked(!FChecked);
    }

private:
    bool FChecked;
};
