/*
 * Wraps a combo box window. A drop-down list reports its selected item. An editable one keeps in
 * FText the last text that read as an integer in its range, compares new text with it so that
 * OnChange runs once for each real change, and puts it back when the focus leaves with other text.
 */
#include "platform/win32/win32combobox.h"

#include "platform/forms/application.h"
#include "platform/runtime/windowstext.h"
#include "platform/win32/win32text.h"

#include <charconv>

// FText starts as the window's text, so the first change is measured from what the window was made
// with.
TWin32ComboBox::TWin32ComboBox(HWND Window, TWin32ToolTip &ToolTip, bool Editable, int MinValue, int MaxValue)
    : TWin32Control(Window, ToolTip), FEditable(Editable), FMinValue(MinValue), FMaxValue(MaxValue), FText(Text())
{
}

int TWin32ComboBox::ItemIndex() const
{
    // A list with nothing selected gives CB_ERR, which is -1.
    if (!FEditable)
        return static_cast<int>(SendMessageW(FWindow, CB_GETCURSEL, 0, 0));
    const std::wstring Wide = WideOf(FText);
    // The index is that of the item whose text equals the last taken text, searched from the start
    // of the list, so a typed value that matches an item reports that item.
    const auto Found = SendMessageW(FWindow, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(Wide.c_str()));
    return Found == CB_ERR ? -1 : static_cast<int>(Found);
}

void TWin32ComboBox::SetItemIndex(int Index)
{
    // Choosing the index already shown is no change and calls no OnChange.
    if (Index == ItemIndex())
        return;
    // CB_SETCURSEL tells the parent nothing: the change is told here.
    SendMessageW(FWindow, CB_SETCURSEL, static_cast<WPARAM>(Index), 0);
    Changed();
}

std::string TWin32ComboBox::Text() const
{
    return Utf8WindowText(FWindow);
}

void TWin32ComboBox::SetText(std::string_view Text)
{
    const std::string Wanted(Text);
    // A drop-down list takes no text; text equal to the last taken, or outside the range (such as
    // "15" for 1 to 10), is ignored.
    if (!FEditable || Wanted == FText || !InRange(Wanted))
        return;
    SetUtf8WindowText(FWindow, Wanted);
    Changed();
}

bool TWin32ComboBox::InRange(const std::string &Text) const
{
    int Value = 0;
    const char *End = Text.data() + Text.size();
    const auto [Stop, Error] = std::from_chars(Text.data(), End, Value);
    // The whole text must be an integer that fits an int: "5" and "-5" pass, but "+5", " 5", "5x"
    // and "" do not.
    return Error == std::errc() && Stop == End && Value >= FMinValue && Value <= FMaxValue;
}

void TWin32ComboBox::Changed()
{
    const std::string Now = Text();
    // An editable box calls OnChange only when its text differs from the last taken; a drop-down
    // list calls it every time.
    if (Now == FText && FEditable)
        return;
    FText = Now;
    if (OnChange)
        Application->CallHandler(OnChange);
}

void TWin32ComboBox::Command(WORD Code)
{
    switch (Code) {
    case CBN_SELCHANGE: {
        // The edit shows the item chosen only after this notification.
        const auto Index = SendMessageW(FWindow, CB_GETCURSEL, 0, 0);
        if (FEditable && Index != CB_ERR) {
            // Reads the chosen item's text straight from the list, with one more unit for the
            // terminating null, then trims the string to the length actually copied.
            std::wstring Item(static_cast<std::size_t>(SendMessageW(FWindow, CB_GETLBTEXTLEN, static_cast<WPARAM>(Index), 0)) + 1, L'\0');
            Item.resize(static_cast<std::size_t>(
                SendMessageW(FWindow, CB_GETLBTEXT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(Item.data()))));
            FText = Utf8Of(Item);
            if (OnChange)
                Application->CallHandler(OnChange);
        } else if (!FEditable) {
            Changed();
        }
        break;
    }
    case CBN_EDITCHANGE:
        // Typed text that is not yet an in-range integer, such as "-" on the way to "-5", stays in
        // the edit but is not taken.
        if (InRange(Text()))
            Changed();
        break;
    case CBN_KILLFOCUS:
        // Text out of the range is not taken: the last taken comes back.
        if (FEditable && Text() != FText)
            SetUtf8WindowText(FWindow, FText);
        break;
    default:
        break;
    }
}
