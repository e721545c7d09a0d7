/*
 * Keeps an edit's text as UTF-16 and converts to and from UTF-8 at each call, so selection offsets
 * count UTF-16 units. SetText fires OnChange only when the units differ; Type fires it on every
 * call, even for empty input.
 */
#include "tests/testwidgetset/testedit.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The lead byte gives the sequence length; a sequence running past the end throws
// invalid_argument.
std::u16string Utf16Of(std::string_view Text)
{
    std::u16string Units;
    for (std::size_t At = 0; At < Text.size();) {
        const auto Lead = static_cast<unsigned char>(Text[At]);
        const int Length = Lead < 0x80 ? 1 : Lead < 0xE0 ? 2 : Lead < 0xF0 ? 3 : 4;
        if (At + static_cast<std::size_t>(Length) > Text.size())
            throw std::invalid_argument("a text cut within a character");
        // Keeps the lead byte's payload bits, then adds six bits per continuation byte: C3 A9
        // gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        char32_t Code = Length == 1 ? Lead : Lead & (0x7F >> Length);
        for (int Next = 1; Next < Length; ++Next)
            Code = (Code << 6) | (static_cast<unsigned char>(Text[At + static_cast<std::size_t>(Next)]) & 0x3F);
        // Code points from 0x10000 up become a surrogate pair: 0x1F600 minus 0x10000 is 0xF600,
        // giving 0xD83D then 0xDE00.
        if (Code >= 0x10000) {
            Units.push_back(static_cast<char16_t>(0xD800 + ((Code - 0x10000) >> 10)));
            Units.push_back(static_cast<char16_t>(0xDC00 + ((Code - 0x10000) & 0x3FF)));
        } else {
            Units.push_back(static_cast<char16_t>(Code));
        }
        At += static_cast<std::size_t>(Length);
    }
    return Units;
}

std::string Utf8Of(std::u16string_view Units)
{
    std::string Text;
    for (std::size_t At = 0; At < Units.size(); ++At) {
        char32_t Code = Units[At];
        // A high surrogate with any unit after it is joined with that unit into one code point,
        // consuming both.
        if (Code >= 0xD800 && Code < 0xDC00 && At + 1 < Units.size())
            Code = 0x10000 + ((Code - 0xD800) << 10) + (Units[++At] - 0xDC00);
        if (Code < 0x80) {
            Text.push_back(static_cast<char>(Code));
        } else if (Code < 0x800) {
            Text.push_back(static_cast<char>(0xC0 | (Code >> 6)));
            Text.push_back(static_cast<char>(0x80 | (Code & 0x3F)));
        } else if (Code < 0x10000) {
            Text.push_back(static_cast<char>(0xE0 | (Code >> 12)));
            Text.push_back(static_cast<char>(0x80 | ((Code >> 6) & 0x3F)));
            Text.push_back(static_cast<char>(0x80 | (Code & 0x3F)));
        } else {
            Text.push_back(static_cast<char>(0xF0 | (Code >> 18)));
            Text.push_back(static_cast<char>(0x80 | ((Code >> 12) & 0x3F)));
            Text.push_back(static_cast<char>(0x80 | ((Code >> 6) & 0x3F)));
            Text.push_back(static_cast<char>(0x80 | (Code & 0x3F)));
        }
    }
    return Text;
}

} // namespace

std::string TTestEdit::Text() const
{
    return Utf8Of(FText);
}

void TTestEdit::SetText(std::string_view Text)
{
    std::u16string Units = Utf16Of(Text);
    // The caret goes to the end and the selection empties even when the text is unchanged.
    FSelStart = static_cast<int>(Units.size());
    FSelLength = 0;
    if (Units == FText)
        return;
    FText = std::move(Units);
    Fire(OnChange);
}

void TTestEdit::Select(int Start, int Length)
{
    const int Size = static_cast<int>(FText.size());
    FSelStart = std::clamp(Start, 0, Size);
    // Both ends stay inside the text: with 5 units, Select(3, 10) gives start 3 and length 2, and
    // Select(-1, 2) gives start 0 and length 2.
    FSelLength = std::clamp(Length, 0, Size - FSelStart);
}

void TTestEdit::Type(std::string_view Typed)
{
    const std::u16string Units = Utf16Of(Typed);
    FText.replace(static_cast<std::size_t>(FSelStart), static_cast<std::size_t>(FSelLength), Units);
    // The caret lands after the inserted units, counted in UTF-16.
    FSelStart += static_cast<int>(Units.size());
    FSelLength = 0;
    Fire(OnChange);
}

std::string TTestEdit::SelectedText() const
{
    return Utf8Of(std::u16string_view(FText).substr(static_cast<std::size_t>(FSelStart), static_cast<std::size_t>(FSelLength)));
}
