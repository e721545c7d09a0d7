#pragma once

#include "platform/forms/control.h"

#include <functional>

// An integer typed or stepped within its range.
class TSpinEdit : public TControl {
public:
    virtual int Value() const = 0;
    // Clamped to the range; runs OnChange when the value changes.
    virtual void SetValue(int Value) = 0;
    virtual int MaxValue() const = 0;
    // The value is clamped to the new range.
    virtual void SetMaxValue(int Value) = 0;

    std::function<void()> OnChange;
};
