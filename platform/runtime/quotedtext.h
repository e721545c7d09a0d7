#pragma once

#include <string>
#include <string_view>

// Text between single quotes for a one-line message: control characters and
// the backslash are shown as C escapes ("\n", "\t", "\x1b", "\\"), so that a
// value can neither split the line nor move the cursor.
std::string QuotedText(std::string_view Text);
