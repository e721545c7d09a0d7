#include "app/bitmapfile.h"

#include "imagefile/outputfile.h"
#include "platform/runtime/bitmap.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

namespace {

std::string KnownExtensions()
{
    std::string Names;
    for (std::size_t Type = 0; Type < ImageFileTypes.size(); ++Type)
        Names.append(Type == 0 ? "" : Type + 1 < ImageFileTypes.size() ? ", " : " or ").append(ImageFileTypes[Type].Extension);
    return Names;
}

} // namespace

std::optional<TImageFormat> ImageFormatOfPath(const std::string &Path)
{
    std::string Extension = std::filesystem::path(Path).extension().string();
    std::transform(Extension.begin(), Extension.end(), Extension.begin(), [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
    for (const TImageFileType &Type : ImageFileTypes)
        if (Extension == Type.Extension)
            return Type.Format;
    return std::nullopt;
}

void SaveBitmap(const TBitmap &Bitmap, const std::string &Path)
{
    const std::optional<TImageFormat> Format = ImageFormatOfPath(Path);
    if (!Format)
        throw std::runtime_error("cannot save '" + Path + "': the name must end in " + KnownExtensions());
    struct stat Status {};
    if (stat(Path.c_str(), &Status) == 0 && !S_ISREG(Status.st_mode))
        throw std::runtime_error("cannot save '" + Path + "': not a regular file");

    TOutputFile Output(Path);
    const auto Encoder = StartImage(*Format, Output, Bitmap.Width(), Bitmap.Height());
    // The encoder takes rows without the bitmap's padding.
    const auto RowBytes = static_cast<std::size_t>(Bitmap.Width()) * 3;
    for (int Row = 0; Row < Bitmap.Height(); ++Row)
        Encoder->WriteRows({Bitmap.ScanLine(Row), RowBytes});
    Encoder->Finish();
    Output.Commit();
}
