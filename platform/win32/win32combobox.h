#pragma once

#include "platform/forms/combobox.h"
#include "platform/win32/win32control.h"

#include <string>

// A COMBOBOX: a drop-down list, or an editable one that takes an integer in
// its range and returns to the last text taken when left with another.
class TWin32ComboBox final : public TWin32Control<TComboBox> {
public:
    TWin32ComboBox(HWND Window, TWin32ToolTip &ToolTip, bool Editable, int MinValue, int MaxValue);

    int ItemIndex() const override;
    void SetItemIndex(int Index) override;
    std::string Text() const override;
    void SetText(std::string_view Text) override;

    void Command(WORD Code) override;

private:
    bool InRange(const std::string &Text) const;
    void Changed();

    bool FEditable;
    int FMinValue, FMaxValue;
    // The text last taken, told by OnChange.
    std::string FText;
};
