#pragma once

#include "platform/forms/control.h"

#include <functional>

// A decimal typed or stepped within its range, rounded to its decimal places.
class TFloatSpinEdit : public TControl {
public:
    virtual double Value() const = 0;
    // Clamped to the range and rounded; runs OnChange when the value changes.
    virtual void SetValue(double Value) = 0;
    virtual void SetRange(double MinValue, double MaxValue) = 0;

    std::function<void()> OnChange;
};
