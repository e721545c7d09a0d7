#include "imagefile/imageformatnames.h"

#include "platform/runtime/sametext.h"
#include "platform/runtime/utf8path.h"

#include <algorithm>
#include <filesystem>
#include <vector>

std::string_view ImageFormatName(TImageFormat Format)
{
    return Format == FloatImageFormatName.Value ? FloatImageFormatName.Name : NameOf(ImageFormatNames, Format);
}

std::optional<TImageFormat> ImageFormatNamed(std::string_view Name)
{
    return ValueNamed(ImageFormatNames, Name);
}

std::string KnownExtensions(const std::function<bool(TImageFormat)> &Wanted)
{
    std::vector<std::string_view> Names;
    for (const TImageFormatName &Known : ImageFormatNames)
        if (!Wanted || Wanted(Known.Value))
            Names.push_back(Known.Name);
    std::string Text;
    for (std::size_t Index = 0; Index < Names.size(); ++Index)
        Text.append(Index == 0 ? "." : Index + 1 < Names.size() ? ", ." : " or .").append(Names[Index]);
    return Text;
}

namespace {

// Path's extension without its dot, or nothing.
std::string ExtensionOf(const std::string &Path)
{
    const std::string Extension = Utf8Path(Path).extension().string();
    return Extension.empty() ? Extension : Extension.substr(1);
}

} // namespace

std::optional<TImageFormat> ImageFormatOfPath(const std::string &Path)
{
    const std::string Extension = ExtensionOf(Path);
    return Extension.empty() ? std::nullopt : ImageFormatNamed(Extension);
}

bool IsFloatImagePath(const std::string &Path)
{
    return SameText(ExtensionOf(Path), FloatImageFormatName.Name);
}

bool IsOnlyExtension(const std::string &Path)
{
    return std::any_of(ImageFormatNames.begin(), ImageFormatNames.end(), [&Path](const TImageFormatName &Known) { return IsOnlyExtension(Path, Known.Name); });
}

bool IsOnlyExtension(const std::string &Path, std::string_view Extension)
{
    const std::string Name = Utf8Name(Utf8Path(Path).filename());
    return Name.size() == Extension.size() + 1 && Name.front() == '.' && SameText(std::string_view(Name).substr(1), Extension);
}
