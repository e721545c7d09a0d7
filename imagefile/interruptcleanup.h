#pragma once

#include <string>

// Temporary files that an interruption does not leave behind, and an action
// that it runs first (erasing a progress bar).
// - POSIX (interruptcleanup_posix.cpp): every signal whose default ends the
//   program (SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGALRM, the user and
//   real-time signals, the crash signals SIGSEGV, SIGBUS, SIGFPE, SIGILL,
//   SIGABRT and the others) first removes the guarded files and runs the
//   interrupt action, then ends the program as it would have, with a core
//   dump where the default makes one. A signal that the program ignores or
//   handles itself is left alone, so that a program with its own handling
//   is not disturbed (paver-render ignores SIGPIPE and SIGXFSZ, so that
//   they fail a write instead). The handler runs on an alternate stack, so
//   that a stack overflow is cleaned up after too, on each thread that has
//   made a guarded file; a thread that has made none (a worker) overflows
//   with the kernel's default, and its files are left. A file is removed
//   through a descriptor of its folder, so that one whose folder was moved
//   meanwhile is found all the same.
// - Windows (interruptcleanup_windows.cpp): Ctrl+C, Ctrl+Break, a closed
//   console, a logoff and a shutdown do the same through a console control
//   handler, then end the program as Windows' own handler does (exit status
//   STATUS_CONTROL_C_EXIT). A Ctrl+C that the parent set to be ignored is
//   never delivered, and so stays ignored.
// Up to MaxGuardedFiles files at once (a render writes up to eleven side by
// side: six maps, a material's four images and the material).

inline constexpr int MaxGuardedFiles = 16;

// A file made under guard: its descriptor (the C runtime's, on Windows too),
// or -1 with the reason where the system keeps it (errno; GetLastError on
// Windows), and the guard that ReleaseGuardedFile takes.
struct TGuardedFile {
    int Descriptor;
    int Guard;
};

// Creates a file from Template as mkstemp does (its last six characters
// "XXXXXX" become the name's own) and guards it. With MaxGuardedFiles
// already guarded, makes none and fails with EMFILE
// (ERROR_TOO_MANY_OPEN_FILES).
#ifdef _WIN32
// Template is a path in UTF-8.
TGuardedFile CreateGuardedFile(std::string &Template);
#else
// Template is a name of at most NAME_MAX bytes (ENAMETOOLONG otherwise) in
// the folder of the descriptor Folder, which stays open until the guard is
// released.
TGuardedFile CreateGuardedFile(int Folder, std::string &Template);
#endif

// The file of Guard is gone or renamed: an interruption leaves it alone.
void ReleaseGuardedFile(int Guard);

// An interruption that comes between HoldInterrupts and ResumeInterrupts
// waits until ResumeInterrupts, and then ends the program: the renames made
// between them are all made, and none is left half done. The two are called
// in pairs, on one thread, and do not nest.
void HoldInterrupts();
void ResumeInterrupts();

// Action runs when an interruption ends the program, whether or not a file
// is guarded; nullptr runs none. On POSIX it may make only
// async-signal-safe calls.
void SetInterruptAction(void (*Action)());
