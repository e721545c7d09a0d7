#include "tests/support/systemfacts.h"

#include <cerrno>
#include <cstring>

std::string MissingFolderReason()
{
    return std::strerror(ENOENT);
}

std::string FullDevice()
{
    return "/dev/full";
}

std::string DiskFullReason()
{
    return std::strerror(ENOSPC);
}

std::string TooManyFilesReason()
{
    return std::strerror(EMFILE);
}
