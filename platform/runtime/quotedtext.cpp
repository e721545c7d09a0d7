#include "platform/runtime/quotedtext.h"

#include <array>
#include <cstdio>

std::string QuotedText(std::string_view Text)
{
    std::string Quoted = "'";
    for (const char Character : Text) {
        const auto Code = static_cast<unsigned char>(Character);
        if (Character == '\n')
            Quoted += "\\n";
        else if (Character == '\t')
            Quoted += "\\t";
        else if (Character == '\r')
            Quoted += "\\r";
        else if (Character == '\\')
            Quoted += "\\\\";
        else if (Code < 0x20 || Code == 0x7f) {
            std::array<char, 5> Escape{};
            std::snprintf(Escape.data(), Escape.size(), "\\x%02x", Code);
            Quoted += Escape.data();
        } else
            Quoted += Character;
    }
    return Quoted += '\'';
}
