#include "app/windowfilename.h"

#include "imagefile/imageformatnames.h"
#include "platform/runtime/utf8path.h"

#include <filesystem>

std::optional<std::string> WindowFileProblem(const std::string &Path)
{
    if (IsFolderName(Path))
        return "the name is a folder's; give the file a name in it";
    if (IsOnlyExtension(Path))
        return "the name is only an extension; give the file a name before it";
    if (!ImageFormatOfPath(Path))
        return "the name must end in " + KnownExtensions();
    return ExistingFileProblem(Path);
}

std::optional<std::string> ExistingFileProblem(const std::string &Path)
{
    std::error_code Unknown;
    const std::filesystem::file_status Status = std::filesystem::status(Utf8Path(Path), Unknown);
    if (std::filesystem::exists(Status) && !std::filesystem::is_regular_file(Status))
        return "not a regular file";
    return std::nullopt;
}

bool IsFolderName(const std::string &Path)
{
    return !Path.empty() && Utf8Path(Path).filename().empty();
}
