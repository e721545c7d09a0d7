#pragma once

#include <string>
#include <vector>

// The words of a line as a POSIX shell splits them, for the lines that
// CommandLineOf (renderoptions/requestcommandline) makes: plain words, backslashes and
// single-quoted parts.
std::vector<std::string> ShellWords(const std::string &Line);
