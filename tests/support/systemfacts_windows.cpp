#include "tests/support/systemfacts.h"

#include "platform/runtime/windowstext.h"

#include <windows.h>

std::string MissingFolderReason()
{
    return SystemMessage(ERROR_PATH_NOT_FOUND);
}

// Windows has no such device; Wine, which runs these tests here, shows the
// host's /dev/full on its drive Z:.
std::string FullDevice()
{
    return "Z:\\dev\\full";
}

std::string DiskFullReason()
{
    return SystemMessage(ERROR_DISK_FULL);
}

std::string TooManyFilesReason()
{
    return SystemMessage(ERROR_TOO_MANY_OPEN_FILES);
}
