#pragma once

#include "platform/forms/edit.h"
#include "tests/testwidgetset/testcontrol.h"

#include <string>

// Its text kept as UTF-16, whose units its selection counts.
class TTestEdit : public TTestControl<TEdit> {
public:
    using TTestControl::TTestControl;

    std::string Text() const override;
    void SetText(std::string_view Text) override;
    void Select(int Start, int Length) override;
    int SelStart() const override { return FSelStart; }
    int SelLength() const override { return FSelLength; }

    // As the user types Typed: it replaces the selection, the caret after it.
    void Type(std::string_view Typed);
    // The text selected, in UTF-8.
    std::string SelectedText() const;

private:
    std::u16string FText;
    int FSelStart = 0, FSelLength = 0;
};
