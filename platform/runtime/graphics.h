#pragma once

#include <cstdint>

// A colour as the drawing code stores it: red in byte 0, green in byte 1,
// blue in byte 2, byte 3 unused (0x00BBGGRR).
using TGraphicsColor = std::uint32_t;

constexpr std::uint8_t Red(TGraphicsColor Color) { return Color & 0xFF; }
constexpr std::uint8_t Green(TGraphicsColor Color) { return (Color >> 8) & 0xFF; }
constexpr std::uint8_t Blue(TGraphicsColor Color) { return (Color >> 16) & 0xFF; }

// Whether the three channels are equal.
constexpr bool IsGrey(TGraphicsColor Color) { return Red(Color) == Green(Color) && Green(Color) == Blue(Color); }

constexpr TGraphicsColor RGBToColor(std::uint8_t R, std::uint8_t G, std::uint8_t B)
{
    return TGraphicsColor{R} | TGraphicsColor{G} << 8 | TGraphicsColor{B} << 16;
}
