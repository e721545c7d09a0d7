#pragma once

#include <string_view>

// What Save As and Export propose at first.
inline constexpr std::string_view DefaultFileName = "pavement.png";
