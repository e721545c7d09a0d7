#pragma once

#include "platform/forms/control.h"

#include <functional>

class TCheckBox : public TControl {
public:
    virtual bool Checked() const = 0;
    // Runs OnChange when the state changes.
    virtual void SetChecked(bool Checked) = 0;

    std::function<void()> OnChange;
};
