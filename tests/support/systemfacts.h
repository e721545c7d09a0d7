#pragma once

#include <string>

// What the tests of failing files expect of the system they run on: POSIX
// (systemfacts_posix.cpp) or Windows (systemfacts_windows.cpp).

// The system's reason for a path whose folder does not exist.
std::string MissingFolderReason();

// A device that takes no byte, as a full disk, and the system's reason.
std::string FullDevice();
std::string DiskFullReason();

// The system's reason for a file that cannot be made as too many are open.
std::string TooManyFilesReason();
