/*
 * Copies the UTF-8 bytes through a char8_t string in each direction, so no code page applies.
 */
#include "platform/runtime/utf8path.h"

std::filesystem::path Utf8Path(std::string_view Name)
{
    return std::u8string(Name.begin(), Name.end());
}

std::string Utf8Name(const std::filesystem::path &Path)
{
    const std::u8string Name = Path.u8string();
    return {Name.begin(), Name.end()};
}
