#pragma once

#include <string>
#include <string_view>

// Text as a URI's path segment holds it: every byte but the letters, digits
// and "-._~" as %XX, so that a file name of spaces, "#", "%" or any
// language's letters (UTF-8) names that file and nothing else.
std::string PercentEncoded(std::string_view Text);
