/*
 * A float spin edit kept in memory: its value starts at the described minimum, is rounded to the
 * described decimal places and clamped to the range, and OnChange fires only when the stored value
 * changes.
 */
#pragma once

#include "platform/forms/floatspinedit.h"
#include "tests/testwidgetset/testcontrol.h"

#include <algorithm>
#include <cmath>

class TTestFloatSpinEdit : public TTestControl<TFloatSpinEdit> {
public:
    TTestFloatSpinEdit(TTestFormPeer &Form, const TControlDescription &Description)
        : TTestControl(Form, Description), FMinValue(Description.MinValue), FMaxValue(Description.MaxValue), FValue(FMinValue)
    {
    }

    double Value() const override { return FValue; }
    void SetValue(double Value) override
    {
        const double Scale = std::pow(10.0, Description().DecimalPlaces);
        /* With two decimal places, 1.234 becomes round(123.4) / 100 = 1.23 before clamping. */
        Value = std::clamp(std::round(Value * Scale) / Scale, FMinValue, FMaxValue);
        if (Value == FValue)
            return;
        FValue = Value;
        Fire(OnChange);
    }
    void SetRange(double MinValue, double MaxValue) override
    {
        FMinValue = MinValue;
        FMaxValue = MaxValue;
        /* Re-applies the value so that it lies in the new range. */
        SetValue(FValue);
    }
    double MinValue() const { return FMinValue; }
    double MaxValue() const { return FMaxValue; }

private:
    double FMinValue, FMaxValue;
    double FValue;
};
