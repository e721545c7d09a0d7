#pragma once

#include "platform/forms/control.h"

// A line of text, or lines wrapped at its width where described so; a
// caption too long for its width is cut short (the whole in its hint, where
// the form puts it there).
class TLabel : public TControl {
public:
    virtual std::string Caption() const = 0;
    virtual void SetCaption(std::string_view Caption) = 0;
};
