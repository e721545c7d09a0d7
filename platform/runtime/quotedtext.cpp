#include "platform/runtime/quotedtext.h"

#include <array>
#include <cstdio>

namespace {

// A code point and the length of its UTF-8 sequence; a length of 0 where
// the bytes are not well-formed UTF-8.
struct TCodePoint {
    char32_t Value;
    std::size_t Length;
};

// The sequence at the start of Text, which begins with a byte of 0x80 or
// more, as Unicode defines well-formed UTF-8: no overlong forms, no
// surrogates, nothing beyond U+10FFFF.
TCodePoint DecodeUtf8(std::string_view Text)
{
    const auto Lead = static_cast<unsigned char>(Text.front());
    std::size_t Length = 0;
    char32_t Value = 0;
    // The range of the second byte; the later ones are 0x80 to 0xbf.
    unsigned char Low = 0x80, High = 0xbf;
    if (Lead >= 0xc2 && Lead <= 0xdf) {
        Length = 2;
        Value = Lead & 0x1fu;
    } else if (Lead >= 0xe0 && Lead <= 0xef) {
        Length = 3;
        Value = Lead & 0x0fu;
        Low = Lead == 0xe0 ? 0xa0 : 0x80;
        High = Lead == 0xed ? 0x9f : 0xbf;
    } else if (Lead >= 0xf0 && Lead <= 0xf4) {
        Length = 4;
        Value = Lead & 0x07u;
        Low = Lead == 0xf0 ? 0x90 : 0x80;
        High = Lead == 0xf4 ? 0x8f : 0xbf;
    }
    if (Length == 0 || Text.size() < Length)
        return {0, 0};
    for (std::size_t Index = 1; Index < Length; ++Index) {
        const auto Next = static_cast<unsigned char>(Text[Index]);
        if (Next < (Index == 1 ? Low : 0x80) || Next > (Index == 1 ? High : 0xbf))
            return {0, 0};
        Value = Value << 6 | (Next & 0x3fu);
    }
    return {Value, Length};
}

// What a terminal takes as a command (the C1 controls, CSI among them), what
// reorders the text around it (the bidirectional controls), and what some
// viewers break the line at.
bool IsControl(char32_t Code)
{
    return (Code >= 0x80 && Code <= 0x9f) || Code == 0x061c || Code == 0x200e || Code == 0x200f ||
        (Code >= 0x2028 && Code <= 0x202e) || (Code >= 0x2066 && Code <= 0x2069);
}

void AppendEscape(std::string &Quoted, const char *Format, unsigned Code)
{
    std::array<char, 8> Escape{};
    std::snprintf(Escape.data(), Escape.size(), Format, Code);
    Quoted += Escape.data();
}

} // namespace

std::string QuotedText(std::string_view Text)
{
    std::string Quoted = "'";
    for (std::size_t At = 0; At < Text.size();) {
        const char Character = Text[At];
        const auto Code = static_cast<unsigned char>(Character);
        std::size_t Length = 1;
        if (Character == '\n')
            Quoted += "\\n";
        else if (Character == '\t')
            Quoted += "\\t";
        else if (Character == '\r')
            Quoted += "\\r";
        else if (Character == '\\')
            Quoted += "\\\\";
        else if (Code < 0x20 || Code == 0x7f)
            AppendEscape(Quoted, "\\x%02x", Code);
        else if (Code < 0x80)
            Quoted += Character;
        else if (const TCodePoint Point = DecodeUtf8(Text.substr(At)); Point.Length == 0)
            AppendEscape(Quoted, "\\x%02x", Code);
        else {
            Length = Point.Length;
            if (IsControl(Point.Value))
                AppendEscape(Quoted, "\\u%04x", static_cast<unsigned>(Point.Value));
            else
                Quoted.append(Text.substr(At, Length));
        }
        At += Length;
    }
    return Quoted += '\'';
}
