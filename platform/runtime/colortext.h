#pragma once

#include "platform/runtime/graphics.h"

#include <optional>
#include <string>
#include <string_view>

// A colour as text: "rrggbb" in hexadecimal, red first.
std::string HexOfColor(TGraphicsColor Color);

// The colour of "RRGGBB" in either case, with or without a leading '#'.
std::optional<TGraphicsColor> ColorOfHex(std::string_view Text);
