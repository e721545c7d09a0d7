#pragma once

#include <sys/types.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// How a run of paver-render ended, with what it wrote.
struct TRunResult {
    std::optional<int> ExitCode; // none when a signal ended it
    std::optional<int> Signal;
    std::string Out;
    std::string Err;
};

struct TRunLimits {
    // RLIMIT_FSIZE in bytes, with SIGXFSZ ignored so that a write past it
    // fails with EFBIG the way a full disk fails.
    std::optional<unsigned long> FileSizeLimit;
};

// paver-render started with Args, standard input from /dev/null and both
// outputs to temporary files.
class TRenderProcess {
public:
    explicit TRenderProcess(const std::vector<std::string> &Args, const TRunLimits &Limits = {});
    TRenderProcess(const TRenderProcess &) = delete;
    TRenderProcess &operator=(const TRenderProcess &) = delete;
    ~TRenderProcess();

    void SendSignal(int Signal) const;
    TRunResult Wait();

private:
    pid_t FPid = -1;
    std::FILE *FOut;
    std::FILE *FErr;
};

TRunResult RunRenderer(const std::vector<std::string> &Args, const TRunLimits &Limits = {});
