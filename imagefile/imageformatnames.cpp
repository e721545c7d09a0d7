#include "imagefile/imageformatnames.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

std::optional<TImageFormat> ImageFormatNamed(std::string_view Name)
{
    const auto SameLetters = [](unsigned char A, unsigned char B) { return std::tolower(A) == std::tolower(B); };
    for (const TImageFormatName &Known : ImageFormatNames)
        if (std::ranges::equal(Name, Known.Name, SameLetters))
            return Known.Format;
    return std::nullopt;
}

std::optional<TImageFormat> ImageFormatOfPath(const std::string &Path)
{
    const std::string Extension = std::filesystem::path(Path).extension().string();
    return Extension.empty() ? std::nullopt : ImageFormatNamed(std::string_view(Extension).substr(1));
}
