#pragma once

#include "tests/render/rendererrun.h"

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>


// The environment a run starts in, beyond the usual one.
struct TRunSetting {
    // RLIMIT_FSIZE in bytes, with SIGXFSZ ignored so that a write past it
    // fails with EFBIG the way a full disk fails.
    std::optional<unsigned long> FileSizeLimit = {};
    // The working folder; empty for the test's own.
    std::filesystem::path Folder = {};
    // Run as the user nobody (the test must run as root).
    bool AsNobody = false;
    // A descriptor given the writing end of a pipe whose reader is gone.
    std::optional<int> BrokenPipeOn = {};
    // A core dump as large as the hard limit allows, rather than none.
    bool DumpCore = false;
    // Its peak memory measured (Linux only): traced, so that its VmHWM is
    // read as it exits, before its memory is gone.
    bool PeakMemory = false;
};

// paver-render started with Args, or a shell script, with standard input from
// /dev/null, both outputs to temporary files, every signal's default action
// and none blocked, whatever the test inherited, and no core dump.
class TRenderProcess {
public:
    explicit TRenderProcess(const std::vector<std::string> &Args, const TRunSetting &Setting = {});
    TRenderProcess(const TRenderProcess &) = delete;
    TRenderProcess &operator=(const TRenderProcess &) = delete;
    ~TRenderProcess();

    // sh -c Script, with paver-render's path in $R.
    static TRenderProcess Script(const std::string &Script, const TRunSetting &Setting = {});

    void SendSignal(int Signal) const;
    TRunResult Wait();
    // The peak resident memory of the run that Wait waited for, in bytes,
    // where it was asked for and could be read.
    std::optional<std::uint64_t> PeakMemoryBytes() const { return FPeakMemory; }

private:
    struct TWholeCommand {};
    TRenderProcess(const std::vector<std::string> &Command, const TRunSetting &Setting, TWholeCommand);

    pid_t FPid = -1;
    bool FTraced = false;
    std::optional<std::uint64_t> FPeakMemory;
    std::FILE *FOut;
    std::FILE *FErr;
};

// The POSIX-only settings; RunRenderer(Args) (rendererrun.h) runs with none.
TRunResult RunRenderer(const std::vector<std::string> &Args, const TRunSetting &Setting);
TRunResult RunRendererScript(const std::string &Script, const TRunSetting &Setting = {});

// What a run on a terminal showed, and its wait status.
struct TTerminalRun {
    std::string Shown;
    int Status = 0;
};

// The terminal that a run has.
struct TTerminal {
    // Columns as the terminal tells them; 0 for one that tells none.
    unsigned short Columns = 0;
    // Sent SIGINT once its progress bar shows.
    bool InterruptTheBar = false;
    // If not 0, the columns that the terminal is resized to once the bar
    // shows; SIGINT is then sent once a bar narrower than that shows.
    unsigned short ResizedTo = 0;
};

// paver-render with its standard descriptors on a new terminal, as from a
// shell.
TTerminalRun RunOnTerminal(const std::vector<std::string> &Args, const TTerminal &Terminal = {});

// Each progress bar that Shown draws, as it appears on the screen.
std::vector<std::string> BarsShown(const std::string &Shown);
