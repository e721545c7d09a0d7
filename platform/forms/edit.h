#pragma once

#include "platform/forms/control.h"

#include <functional>

// One line of text. Positions and lengths count UTF-16 units, as every
// widget set's do, not bytes.
class TEdit : public TControl {
public:
    // In UTF-8.
    virtual std::string Text() const = 0;
    // Runs OnChange when the text changes.
    virtual void SetText(std::string_view Text) = 0;
    // Selects Length units from Start, the caret at its end.
    virtual void Select(int Start, int Length) = 0;
    virtual int SelStart() const = 0;
    virtual int SelLength() const = 0;

    std::function<void()> OnChange;
};
