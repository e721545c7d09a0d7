#include "tests/render/childprocess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace {

std::string ReadFromStart(std::FILE *File)
{
    std::rewind(File);
    std::string Content;
    char Buffer[4096];
    for (std::size_t Count; (Count = std::fread(Buffer, 1, sizeof Buffer, File)) > 0;)
        Content.append(Buffer, Count);
    return Content;
}

} // namespace

TRenderProcess::TRenderProcess(const std::vector<std::string> &Args, const TRunLimits &Limits)
    : FOut(std::tmpfile()), FErr(std::tmpfile())
{
    if (!FOut || !FErr)
        throw std::runtime_error("cannot make files for the outputs");
    static constexpr const char *Command[] = {PAVER_RENDER_EMULATOR PAVER_RENDER_EXECUTABLE};
    std::vector<char *> Argv;
    for (const char *Word : Command)
        Argv.push_back(const_cast<char *>(Word));
    for (const std::string &Arg : Args)
        Argv.push_back(const_cast<char *>(Arg.c_str()));
    Argv.push_back(nullptr);

    FPid = fork();
    if (FPid < 0)
        throw std::runtime_error("cannot fork");
    if (FPid == 0) {
        // Only async-signal-safe calls between fork and exec.
        const int Null = open("/dev/null", O_RDONLY);
        dup2(Null, STDIN_FILENO);
        dup2(fileno(FOut), STDOUT_FILENO);
        dup2(fileno(FErr), STDERR_FILENO);
        if (Limits.FileSizeLimit) {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit Limit{*Limits.FileSizeLimit, *Limits.FileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &Limit);
        }
        execv(Argv[0], Argv.data());
        _exit(127);
    }
}

TRenderProcess::~TRenderProcess()
{
    if (FPid > 0) {
        kill(FPid, SIGKILL);
        waitpid(FPid, nullptr, 0);
    }
    if (FOut)
        std::fclose(FOut);
    if (FErr)
        std::fclose(FErr);
}

void TRenderProcess::SendSignal(int Signal) const
{
    kill(FPid, Signal);
}

TRunResult TRenderProcess::Wait()
{
    int Status = 0;
    if (waitpid(FPid, &Status, 0) != FPid)
        throw std::runtime_error("cannot wait for paver-render");
    FPid = -1;
    TRunResult Result;
    if (WIFEXITED(Status))
        Result.ExitCode = WEXITSTATUS(Status);
    if (WIFSIGNALED(Status))
        Result.Signal = WTERMSIG(Status);
    Result.Out = ReadFromStart(FOut);
    Result.Err = ReadFromStart(FErr);
    return Result;
}

TRunResult RunRenderer(const std::vector<std::string> &Args, const TRunLimits &Limits)
{
    return TRenderProcess(Args, Limits).Wait();
}
