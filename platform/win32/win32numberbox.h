#pragma once

#include "platform/win32/win32api.h"

#include <functional>
#include <optional>
#include <string>

// The number of a spin edit: an EDIT that shows it with its decimals and
// unit, and the up-down control beside it that steps it. Text typed is
// taken as soon as it is a number in the range, and shown again as the
// value when the edit loses the focus.
class TWin32NumberBox {
public:
    struct TRange {
        double MinValue, MaxValue, Increment;
        int DecimalPlaces;
        std::string Suffix;
    };

    TWin32NumberBox(HWND Edit, TRange Range, std::function<void()> Changed);

    double Value() const { return FValue; }
    // Clamped and rounded; tells Changed when the value changes.
    void SetValue(double Value);
    void SetRange(double MinValue, double MaxValue);
    double MinValue() const { return FRange.MinValue; }
    double MaxValue() const { return FRange.MaxValue; }

    void Command(WORD Code);
    // The up-down control's UDN_DELTAPOS.
    void Step(int Delta);

private:
    double Settled(double Value) const;
    std::optional<double> Typed() const;
    void Show();

    HWND FEdit;
    TRange FRange;
    std::function<void()> FChanged;
    double FValue;
    bool FShowing = false;
};
