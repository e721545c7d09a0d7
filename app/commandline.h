#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What paver's arguments ask for instead of the windows: the text of the first
// --help or --version among them, which needs no display. Any other argument
// is ignored, as it always was, and the windows open.
std::optional<std::string> HelpOrVersionText(const std::vector<std::string_view> &Arguments);
