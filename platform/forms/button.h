#pragma once

#include "platform/forms/control.h"
#include "platform/runtime/graphics.h"

#include <functional>
#include <optional>

// A push button. A swatch is a small square of one colour before its
// caption (the tile colour's button).
class TButton : public TControl {
public:
    virtual std::string Caption() const = 0;
    virtual void SetCaption(std::string_view Caption) = 0;
    virtual void SetSwatch(std::optional<TGraphicsColor> Color) = 0;
    // Runs the OnClick handler, as a click does, when the button is enabled.
    virtual void Click() = 0;

    std::function<void()> OnClick;
};
