#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Names are UTF-8 inside the program. A path made from a narrow string would
// read it in the ANSI code page on Windows, so names pass through these.
std::filesystem::path Utf8Path(std::string_view Name);
std::string Utf8Name(const std::filesystem::path &Path);
