#pragma once

#include <string>

// Temporary files that a signal does not leave behind: every signal whose
// default ends the program (SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGALRM, the
// user and real-time signals, the crash signals SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT and the others) first removes the guarded file and runs the
// interrupt action, then ends the program as it would have, with a core dump
// where the default makes one. A signal that the program ignores or handles
// itself is left alone, so that a program with its own handling is not
// disturbed. Up to MaxGuardedFiles files at once (a render writes up to three
// side by side), each with a path shorter than PATH_MAX.

inline constexpr int MaxGuardedFiles = 8;

// A file made under guard: its descriptor, or -1 with errno set, and the
// guard that ReleaseGuardedFile takes.
struct TGuardedFile {
    int Descriptor;
    int Guard;
};

// Creates a file from Template as mkstemp does (its last six characters
// "XXXXXX" become the name's own) and guards it. With MaxGuardedFiles already
// guarded, makes none and fails with EMFILE.
TGuardedFile CreateGuardedFile(std::string &Template);

// The file of Guard is gone or renamed: a signal leaves it alone.
void ReleaseGuardedFile(int Guard);

// Action, which may make only async-signal-safe calls, runs when a signal
// ends the program, whether or not a file is guarded; nullptr runs none.
void SetInterruptAction(void (*Action)());
