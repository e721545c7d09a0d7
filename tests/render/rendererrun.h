#pragma once

#include <optional>
#include <string>
#include <vector>

// How a run of paver-render ended, with what it wrote.
struct TRunResult {
    std::optional<int> ExitCode; // none when a signal ended it
    std::optional<int> Signal;   // POSIX only
    bool CoreDumped = false;
    std::string Out;
    std::string Err;
};

// paver-render started with Args, with standard input from the null device
// and both outputs to temporary files, run to its end: through fork and
// exec (childprocess.cpp), or on Windows through CreateProcessW, its
// arguments in UTF-16 (windowsprocess.cpp).
TRunResult RunRenderer(const std::vector<std::string> &Args);
