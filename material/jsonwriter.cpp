/*
 * Writes compact JSON into one string as the caller describes it. FFirst is a stack with one flag
 * per open container, pushed by Open and popped by Close, so BeforeValue can put a comma before
 * every value except a container's first. FAfterKey marks a key just written, whose value takes no
 * comma. Strings pass through Quoted, which escapes them and replaces invalid UTF-8.
 */
#include "material/jsonwriter.h"

#include "platform/runtime/doubletext.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace {

// The length of the UTF-8 sequence that starts Text, or 0 where it is not a
// valid one: no overlong forms, surrogates or code points past U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view Text)
{
    const auto Byte = [&Text](std::size_t Index) { return static_cast<unsigned char>(Text[Index]); };
    const unsigned char Lead = Byte(0);
    if (Lead < 0x80)
        return 1;
    // Leads from 0x80 to 0xc1 and above 0xf4 start no valid sequence; 0xc0 and 0xc1 could only
    // start overlong two-byte forms.
    const std::size_t Length = Lead >= 0xc2 && Lead <= 0xdf ? 2 : Lead >= 0xe0 && Lead <= 0xef ? 3 : Lead >= 0xf0 && Lead <= 0xf4 ? 4 : 0;
    if (Length == 0 || Text.size() < Length)
        return 0;
    for (std::size_t Index = 1; Index < Length; ++Index)
        if ((Byte(Index) & 0xc0) != 0x80)
            return 0;
    // The second byte's range where the lead alone does not settle it.
    const unsigned char Second = Byte(1);
    // E0 80 80, an overlong form, fails the 0xe0 test; ED A0 80, a surrogate, fails the 0xed test.
    if ((Lead == 0xe0 && Second < 0xa0) || (Lead == 0xed && Second > 0x9f) || (Lead == 0xf0 && Second < 0x90) ||
        (Lead == 0xf4 && Second > 0x8f))
        return 0;
    return Length;
}

} // namespace

void TJsonWriter::BeforeValue()
{
    // For {"a":1,"b":2}: key a finds its object's flag still true and writes no comma, 1 follows a
    // key and writes none, and key b finds the flag false and writes one.
    if (FAfterKey) {
        FAfterKey = false;
        return;
    }
    if (!FFirst.empty()) {
        if (!FFirst.back())
            FText += ',';
        FFirst.back() = false;
    }
}

void TJsonWriter::Open(char Bracket)
{
    BeforeValue();
    FText += Bracket;
    FFirst.push_back(true);
}

void TJsonWriter::Close(char Bracket)
{
    FText += Bracket;
    FFirst.pop_back();
}

void TJsonWriter::BeginObject()
{
    Open('{');
}

void TJsonWriter::EndObject()
{
    Close('}');
}

void TJsonWriter::BeginArray()
{
    Open('[');
}

void TJsonWriter::EndArray()
{
    Close(']');
}

void TJsonWriter::Key(std::string_view Name)
{
    BeforeValue();
    Quoted(Name);
    FText += ':';
    FAfterKey = true;
}

void TJsonWriter::String(std::string_view Text)
{
    BeforeValue();
    Quoted(Text);
}

void TJsonWriter::Quoted(std::string_view Text)
{
    constexpr std::string_view Replacement = "\xef\xbf\xbd"; // U+FFFD
    constexpr std::array<char, 16> Hex{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    FText += '"';
    for (std::size_t At = 0; At < Text.size();) {
        const auto Byte = static_cast<unsigned char>(Text[At]);
        if (Byte == '"' || Byte == '\\') {
            FText.append({'\\', static_cast<char>(Byte)});
            ++At;
        } else if (Byte < 0x20) {
            FText.append("\\u00").append({Hex[Byte >> 4], Hex[Byte & 15]});
            ++At;
        } else if (const std::size_t Length = Utf8SequenceLength(Text.substr(At)); Length > 0) {
            FText.append(Text.substr(At, Length));
            At += Length;
        } else {
            // One U+FFFD for each invalid byte, after which the scan resumes at the next byte.
            FText.append(Replacement);
            ++At;
        }
    }
    FText += '"';
}

void TJsonWriter::Number(double Value)
{
    // Checked before BeforeValue, so a throw leaves no stray comma.
    if (!std::isfinite(Value))
        throw std::invalid_argument("JSON has no number for infinity or NaN");
    BeforeValue();
    std::array<char, 32> Digits{};
    const auto Result = DoubleToChars(Digits.data(), Digits.data() + Digits.size(), Value);
    FText.append(Digits.data(), Result.ptr);
}

void TJsonWriter::Number(std::uint64_t Value)
{
    BeforeValue();
    FText += std::to_string(Value);
}
