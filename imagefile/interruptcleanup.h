#pragma once

#include <string>

// Temporary files that a signal does not leave behind: every signal whose
// default ends the program (SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGALRM, the
// user and real-time signals, the crash signals SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT and the others) first removes the guarded file and runs the
// interrupt action, then ends the program as it would have, with a core dump
// where the default makes one. A signal that the program ignores or handles
// itself is left alone, so that a program with its own handling is not
// disturbed. One file at a time, with a path shorter than PATH_MAX.

// Creates a file from Template as mkstemp does (its last six characters
// "XXXXXX" become the name's own) and guards it. Returns the descriptor, or
// -1 with errno set.
int CreateGuardedFile(std::string &Template);

// The guarded file is gone or renamed: a signal leaves it alone.
void ReleaseGuardedFile();

// Action, which may make only async-signal-safe calls, runs when a signal
// ends the program, whether or not a file is guarded; nullptr runs none.
void SetInterruptAction(void (*Action)());
