#pragma once

#include <string>
#include <string_view>

// Text between single quotes for a one-line message, so that a value can
// neither split the line, move the cursor nor reorder the text around it:
// the ASCII controls and the backslash are shown as C escapes ("\n", "\t",
// "\x1b", "\\"); valid UTF-8 is shown as it is but for the C1 controls, the
// bidirectional controls and the line and paragraph separators ("\u009b",
// "\u202e", "\u2028"); and each byte that is not part of valid UTF-8 is shown
// as "\xff".
std::string QuotedText(std::string_view Text);
