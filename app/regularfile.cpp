/*
 * Status is read without throwing; a path whose status cannot be read counts as absent, so false.
 */
#include "app/regularfile.h"

#include "platform/runtime/utf8path.h"

#include <filesystem>

bool ExistsAndIsNotRegular(const std::string &Path)
{
    std::error_code Unknown;
    const std::filesystem::file_status Status = std::filesystem::status(Utf8Path(Path), Unknown);
    return std::filesystem::exists(Status) && !std::filesystem::is_regular_file(Status);
}
