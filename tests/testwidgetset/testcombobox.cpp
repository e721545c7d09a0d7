#include "tests/testwidgetset/testcombobox.h"

#include <charconv>
#include <stdexcept>

TTestComboBox::TTestComboBox(TTestFormPeer &Form, const TControlDescription &Description) : TTestControl(Form, Description)
{
    if (Description.Items.empty())
        FItemIndex = -1;
    else
        FText = Description.Items.front();
}

void TTestComboBox::SetItemIndex(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(Description().Items.size()))
        throw std::out_of_range(std::string(Description().Name) + " has no item " + std::to_string(Index));
    if (Index == FItemIndex)
        return;
    FItemIndex = Index;
    FText = Description().Items[static_cast<std::size_t>(Index)];
    Fire(OnChange);
}

void TTestComboBox::SetText(std::string_view Text)
{
    if (!Description().Editable)
        throw std::logic_error(std::string(Description().Name) + " takes no text typed");
    // An integer of the range, or nothing yet, as a validator lets through.
    long long Value = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (!Text.empty() &&
        (Error != std::errc() || End != Text.data() + Text.size() || Value < Description().MinValue || Value > Description().MaxValue))
        return;
    if (Text == FText)
        return;
    FText = Text;
    FItemIndex = -1;
    for (std::size_t Item = 0; Item < Description().Items.size(); ++Item)
        if (Description().Items[Item] == Text)
            FItemIndex = static_cast<int>(Item);
    Fire(OnChange);
}

std::vector<std::string> TTestComboBox::Items() const
{
    return {Description().Items.begin(), Description().Items.end()};
}
