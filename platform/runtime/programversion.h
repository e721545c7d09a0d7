#pragma once

#include <string>
#include <string_view>

// What --version prints for one of Paver's programs: its name and version,
// and which 80-bit arithmetic its pixels come from, for whoever compares
// builds.
std::string ProgramVersionText(std::string_view ProgramName);
