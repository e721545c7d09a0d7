#pragma once

#include <string>

// Temporary files that an interruption does not leave behind: SIGINT,
// SIGTERM or SIGHUP remove the guarded file before they end the program.
// One file at a time, with a path shorter than PATH_MAX.

// Creates a file from Template as mkstemp does (its last six characters
// "XXXXXX" become the name's own) and guards it. Returns the descriptor, or
// -1 with errno set.
int CreateGuardedFile(std::string &Template);

// The guarded file is gone or renamed: an interruption leaves it alone.
void ReleaseGuardedFile();
