/*
 * A combo box of the tests' widget set: ItemIndex and Text read back the index and text it keeps
 * in memory, the index starting at 0.
 */
#pragma once

#include "platform/forms/combobox.h"
#include "tests/testwidgetset/testcontrol.h"

class TTestComboBox : public TTestControl<TComboBox> {
public:
    TTestComboBox(TTestFormPeer &Form, const TControlDescription &Description);

    int ItemIndex() const override { return FItemIndex; }
    void SetItemIndex(int Index) override;
    std::string Text() const override { return FText; }
    void SetText(std::string_view Text) override;

    std::vector<std::string> Items() const;

private:
    int FItemIndex = 0;
    std::string FText;
};
