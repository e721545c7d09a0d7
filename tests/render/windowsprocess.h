#pragma once

#include "tests/render/rendererrun.h"
#include "tests/support/tempdir.h"

#include <windows.h>

#include <string>
#include <vector>

// paver-render started on Windows with Args, given to it in UTF-16 as a
// command line that its C runtime splits back into them, with standard
// input from NUL and both outputs to temporary files. CreationFlags go to
// CreateProcessW (CREATE_SUSPENDED, to change the process before it runs).
class TWindowsRenderProcess {
public:
    explicit TWindowsRenderProcess(const std::vector<std::string> &Args, DWORD CreationFlags = 0);
    TWindowsRenderProcess(const TWindowsRenderProcess &) = delete;
    TWindowsRenderProcess &operator=(const TWindowsRenderProcess &) = delete;
    // Ends the process if it still runs, so that no test leaves one behind.
    ~TWindowsRenderProcess();

    HANDLE Process() const { return FProcess.hProcess; }
    void Resume() const;
    // Its exit status as GetExitCodeProcess gives it (STATUS_CONTROL_C_EXIT
    // after a Ctrl+C), and what it wrote.
    TRunResult Wait();

private:
    TTempDir FFolder; // of the two outputs
    HANDLE FOut;
    HANDLE FErr;
    PROCESS_INFORMATION FProcess{};
};

// The command line that gives a program exactly Args under the C runtime's
// rules: spaces and quotes quoted, and the backslashes before them doubled.
std::wstring CommandLineOf(const std::vector<std::wstring> &Args);
