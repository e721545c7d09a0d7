#pragma once

#include <string>

// Whether Path, in UTF-8, names something that exists and is not a regular
// file: a folder, a pipe, a device. The window writes regular files only, as
// a pipe would hold it until a reader came.
bool ExistsAndIsNotRegular(const std::string &Path);
