/*
 * Keeps a spin edit's value rounded to its decimal places and clamped to its range, and writes it
 * into the edit with its suffix. It reads typed text back through the edit's notifications.
 * FShowing marks the box's own writes so that the EN_CHANGE they raise is ignored, and Changed
 * runs only when the settled value differs.
 */
#include "platform/win32/win32numberbox.h"

#include "platform/win32/win32text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

TWin32NumberBox::TWin32NumberBox(HWND Edit, TRange Range, std::function<void()> Changed)
    : FEdit(Edit), FRange(std::move(Range)), FChanged(std::move(Changed)), FValue(Settled(FRange.MinValue))
{
    Show();
}

double TWin32NumberBox::Settled(double Value) const
{
    const double Scale = std::pow(10.0, FRange.DecimalPlaces);
    // Rounding happens before clamping. With one decimal place, 2.349 becomes 2.3, and 12.0 in a 0
    // to 10 range becomes 10.
    return std::clamp(std::round(Value * Scale) / Scale, FRange.MinValue, FRange.MaxValue);
}

void TWin32NumberBox::SetValue(double Value)
{
    const double Now = Settled(Value);
    const bool Differs = Now != FValue;
    FValue = Now;
    Show();
    if (Differs)
        FChanged();
}

void TWin32NumberBox::SetRange(double MinValue, double MaxValue)
{
    FRange.MinValue = MinValue;
    FRange.MaxValue = MaxValue;
    // Settling the current value again pulls it into the new range and tells Changed if that moved
    // it.
    SetValue(FValue);
}

void TWin32NumberBox::Show()
{
    char Digits[64];
    std::snprintf(Digits, sizeof Digits, "%.*f", FRange.DecimalPlaces, FValue);
    FShowing = true;
    SetUtf8WindowText(FEdit, std::string(Digits) + FRange.Suffix);
    FShowing = false;
}

std::optional<double> TWin32NumberBox::Typed() const
{
    std::string Text = Utf8WindowText(FEdit);
    if (!FRange.Suffix.empty() && Text.ends_with(FRange.Suffix))
        Text.resize(Text.size() - FRange.Suffix.size());
    double Value = 0;
    const char *End = Text.data() + Text.size();
    const auto [Stop, Error] = std::from_chars(Text.data(), End, Value);
    // Out-of-range text is rejected rather than clamped, so a half-typed number leaves the value
    // unchanged until the text is valid.
    if (Text.empty() || Error != std::errc() || Stop != End || Value < FRange.MinValue || Value > FRange.MaxValue)
        return std::nullopt;
    return Value;
}

void TWin32NumberBox::Command(WORD Code)
{
    if (FShowing)
        return;
    if (Code == EN_CHANGE) {
        if (const std::optional<double> Value = Typed(); Value && Settled(*Value) != FValue) {
            FValue = Settled(*Value);
            FChanged();
        }
    } else if (Code == EN_KILLFOCUS) {
        Show();
    }
}

void TWin32NumberBox::Step(int Delta)
{
    // The up-down control counts up as the arrow points up.
    SetValue(FValue + Delta * FRange.Increment);
}
