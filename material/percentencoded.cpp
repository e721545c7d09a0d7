/*
 * Percent-encodes byte by byte with upper-case hex digits: "a b#.png" becomes "a%20b%23.png", and
 * the UTF-8 bytes C3 A9 of é become "%C3%A9".
 */
#include "material/percentencoded.h"

#include <array>

std::string PercentEncoded(std::string_view Text)
{
    constexpr std::array<char, 16> Hex{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string Encoded;
    for (const char Character : Text) {
        const auto Byte = static_cast<unsigned char>(Character);
        const bool Unreserved = (Byte >= 'A' && Byte <= 'Z') || (Byte >= 'a' && Byte <= 'z') || (Byte >= '0' && Byte <= '9') ||
            Byte == '-' || Byte == '.' || Byte == '_' || Byte == '~';
        if (Unreserved)
            Encoded += Character;
        else
            Encoded.append({'%', Hex[Byte >> 4], Hex[Byte & 15]});
    }
    return Encoded;
}
