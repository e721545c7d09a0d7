#include "imagefile/imageformatnames.h"

#include "platform/runtime/sametext.h"
#include "platform/runtime/utf8path.h"

#include <filesystem>

std::string_view ImageFormatName(TImageFormat Format)
{
    if (Format == FloatImageFormatName.Format)
        return FloatImageFormatName.Name;
    for (const TImageFormatName &Known : ImageFormatNames)
        if (Known.Format == Format)
            return Known.Name;
    return {};
}

std::optional<TImageFormat> ImageFormatNamed(std::string_view Name)
{
    for (const TImageFormatName &Known : ImageFormatNames)
        if (SameText(Name, Known.Name))
            return Known.Format;
    return std::nullopt;
}

std::string KnownExtensions()
{
    std::string Names;
    for (std::size_t Type = 0; Type < ImageFormatNames.size(); ++Type)
        Names.append(Type == 0 ? "." : Type + 1 < ImageFormatNames.size() ? ", ." : " or .").append(ImageFormatNames[Type].Name);
    return Names;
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
