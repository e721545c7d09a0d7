#pragma once

#include "platform/forms/control.h"

#include <functional>

// A drop-down list of its described items; an editable one also takes an
// integer typed in its range.
class TComboBox : public TControl {
public:
    // The item chosen; -1 when an editable one holds a text of no item.
    virtual int ItemIndex() const = 0;
    virtual void SetItemIndex(int Index) = 0;
    virtual std::string Text() const = 0;
    // An editable one only; text out of its range is not taken.
    virtual void SetText(std::string_view Text) = 0;

    // On every change of the item or the text.
    std::function<void()> OnChange;
};
