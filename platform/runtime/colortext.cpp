/*
 * Converts colours to and from six hexadecimal digits, red first.
 */
#include "platform/runtime/colortext.h"

#include <array>
#include <charconv>
#include <cstdio>

std::string HexOfColor(TGraphicsColor Color)
{
    std::array<char, 8> Text{};
    // Each channel is below 256, so exactly six digits plus the terminator fit in eight bytes.
    std::snprintf(Text.data(), Text.size(), "%02x%02x%02x", Red(Color), Green(Color), Blue(Color));
    return Text.data();
}

std::optional<TGraphicsColor> ColorOfHex(std::string_view Text)
{
    if (Text.starts_with('#'))
        Text.remove_prefix(1);
    std::uint32_t Value = 0;
    const auto Result = std::from_chars(Text.data(), Text.data() + Text.size(), Value, 16);
    // Size is tested first, so front() is never read on empty text. For example, "#00ff80" gives
    // red 0, green 255 and blue 128.
    if (Text.size() != 6 || Result.ec != std::errc() || Result.ptr != Text.data() + Text.size() || Text.front() == '-' || Text.front() == '+')
        return std::nullopt;
    return RGBToColor(static_cast<std::uint8_t>(Value >> 16), static_cast<std::uint8_t>(Value >> 8), static_cast<std::uint8_t>(Value));
}
