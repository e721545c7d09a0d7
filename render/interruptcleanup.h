#pragma once

#include <string>

// Makes SIGINT, SIGTERM and SIGHUP remove the file at Path before they end
// the program, so that an interrupted render leaves no temporary file
// behind. One file at a time; a path too long to keep is not guarded.
void RemoveOnInterrupt(const std::string &Path);

// The file is gone or renamed: an interruption no longer removes it.
void KeepOnInterrupt();
