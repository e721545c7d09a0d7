#pragma once

#include <optional>
#include <string>

// Why the window cannot write an image to Path (UTF-8), or none: a
// folder's name (IsFolderName), a name that does not end in an image format's extension, one that is only an
// extension, or one that exists and is not a regular file (a folder, a
// pipe, a device; a pipe would hold the window until a reader came).
std::optional<std::string> WindowFileProblem(const std::string &Path);

// Why the window cannot write a file of any kind to Path: it exists and is
// not a regular file.
std::optional<std::string> ExistingFileProblem(const std::string &Path);

// Whether Path names a folder by its form, ending in a separator.
bool IsFolderName(const std::string &Path);
