/*
 * An integer spin edit kept in memory: its bounds come from the description converted to int, its
 * value starts at the minimum, and OnChange fires only when the clamped value differs.
 */
#pragma once

#include "platform/forms/spinedit.h"
#include "tests/testwidgetset/testcontrol.h"

#include <algorithm>

class TTestSpinEdit : public TTestControl<TSpinEdit> {
public:
    TTestSpinEdit(TTestFormPeer &Form, const TControlDescription &Description)
        : TTestControl(Form, Description), FMinValue(static_cast<int>(Description.MinValue)),
          FMaxValue(static_cast<int>(Description.MaxValue)), FValue(FMinValue)
    {
    }

    int Value() const override { return FValue; }
    void SetValue(int Value) override
    {
        Value = std::clamp(Value, FMinValue, FMaxValue);
        if (Value == FValue)
            return;
        FValue = Value;
        Fire(OnChange);
    }
    int MinValue() const { return FMinValue; }
    int MaxValue() const override { return FMaxValue; }
    void SetMaxValue(int Value) override
    {
        FMaxValue = Value;
        /* Re-clamps the value, so lowering the maximum below it moves the value down and fires
           OnChange. */
        SetValue(FValue);
    }

private:
    int FMinValue, FMaxValue;
    int FValue;
};
