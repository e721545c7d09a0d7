#pragma once

#include "platform/forms/control.h"

#include <vector>

// A multi-line text box whose appended lines are scrolled into view, even
// with its scroll bars hidden. When Tab changes focus it is never typed, even
// with no other control to take the focus.
class TMemo : public TControl {
public:
    virtual void AddLine(std::string_view Line) = 0;
    virtual std::vector<std::string> Lines() const = 0;
};
