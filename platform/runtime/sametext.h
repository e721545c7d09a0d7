#pragma once

#include <string_view>

// Whether two words are the same but for the case of their ASCII letters, as
// a command line's word values and a file's extension are read ("PNG",
// "Rgb", "FAST").
bool SameText(std::string_view A, std::string_view B);
