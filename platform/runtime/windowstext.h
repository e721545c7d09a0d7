#pragma once

#include <string>
#include <string_view>

// Windows speaks UTF-16 at its edge and Paver UTF-8 inside: the two
// conversions, for names and messages. A sequence that the other encoding
// cannot hold becomes U+FFFD.
std::wstring WideOf(std::string_view Utf8);
std::string Utf8Of(std::wstring_view Wide);

// The system's own words for a Windows error code (GetLastError), in UTF-8,
// without the final full stop and line break.
std::string SystemMessage(unsigned long Error);
