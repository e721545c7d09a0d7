/*
 * Runs paver-render, or a shell script with its path, as a child process for tests. The
 * constructor forks and applies a TRunSetting in the child before execv, and each output goes to a
 * temporary file that Wait reads back. With PeakMemory set, the child is traced and Wait reads its
 * VmHWM at the exit stop. Wait must come before PeakMemoryBytes. Wait sets FPid to -1 so the
 * destructor does not kill and reap the child again. RunOnTerminal instead runs the program on a
 * pseudo-terminal, watching its progress bars through BarsShown to resize the terminal or
 * interrupt the program.
 */
#include "tests/render/childprocess.h"

#include <fcntl.h>
#include <pty.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace {

std::string ReadFromStart(std::FILE *File)
{
    // The child wrote through the same open file, so the offset sits at its end until rewound.
    std::rewind(File);
    std::string Content;
    char Buffer[4096];
    for (std::size_t Count; (Count = std::fread(Buffer, 1, sizeof Buffer, File)) > 0;)
        Content.append(Buffer, Count);
    return Content;
}

std::vector<std::string> RendererCommand(const std::vector<std::string> &Args)
{
    std::vector<std::string> Command{PAVER_RENDER_EMULATOR PAVER_RENDER_EXECUTABLE};
    Command.insert(Command.end(), Args.begin(), Args.end());
    return Command;
}

// Made before fork: the child may not allocate.
std::vector<char *> ArgvOf(const std::vector<std::string> &Command)
{
    // The pointers borrow Command's strings, so Command must outlive execv. The null entry ends
    // argv as execv requires.
    std::vector<char *> Argv;
    for (const std::string &Arg : Command)
        Argv.push_back(const_cast<char *>(Arg.c_str()));
    Argv.push_back(nullptr);
    return Argv;
}

// VmHWM of process Pid, the peak of its resident memory, while it has any.
std::optional<std::uint64_t> PeakResidentBytes(pid_t Pid)
{
    // Once the process is gone, the file cannot be opened and the result is nullopt.
    std::ifstream Status("/proc/" + std::to_string(Pid) + "/status");
    constexpr std::string_view Label = "VmHWM:";
    for (std::string Line; std::getline(Status, Line);)
        if (Line.starts_with(Label))
            return std::stoull(Line.substr(Label.size())) * 1024; // in kB
    return std::nullopt;
}

} // namespace

// The TWholeCommand tag picks the private constructor, which takes a complete command instead of
// arguments.
TRenderProcess::TRenderProcess(const std::vector<std::string> &Args, const TRunSetting &Setting)
    : TRenderProcess(RendererCommand(Args), Setting, TWholeCommand{})
{
}

TRenderProcess TRenderProcess::Script(const std::string &Script, const TRunSetting &Setting)
{
    // Built by appending: GCC 12 warns falsely on "literal" + std::string.
    return TRenderProcess({"/bin/sh", "-c", std::string("R='" PAVER_RENDER_EXECUTABLE "'\n").append(Script)}, Setting, TWholeCommand{});
}

TRenderProcess::TRenderProcess(const std::vector<std::string> &Command, const TRunSetting &Setting, TWholeCommand)
    : FOut(std::tmpfile()), FErr(std::tmpfile())
{
    if (!FOut || !FErr)
        throw std::runtime_error("cannot make files for the outputs");
    std::vector<char *> Argv = ArgvOf(Command);
    // Looked up before fork, because getpwnam is not allowed between fork and exec.
    const passwd *Nobody = Setting.AsNobody ? getpwnam("nobody") : nullptr;
    if (Setting.AsNobody && !Nobody)
        throw std::runtime_error("no user nobody");
    int Pipe[2] = {-1, -1};
    // The read end is closed at once, so a write to the write end finds no reader.
    if (Setting.BrokenPipeOn && pipe(Pipe) != 0)
        throw std::runtime_error("cannot make a pipe");
    if (Setting.BrokenPipeOn)
        close(Pipe[0]);

    FPid = fork();
    if (FPid < 0)
        throw std::runtime_error("cannot fork");
    if (FPid == 0) {
        // Only async-signal-safe calls between fork and exec.
        for (int Signal = 1; Signal < NSIG; ++Signal)
            signal(Signal, SIG_DFL);
        sigset_t None;
        sigemptyset(&None);
        sigprocmask(SIG_SETMASK, &None, nullptr);
        // Exit code 126 below marks a failure to set up, and 127 marks a failed execv.
        const int Null = open("/dev/null", O_RDONLY);
        dup2(Null, STDIN_FILENO);
        dup2(fileno(FOut), STDOUT_FILENO);
        dup2(fileno(FErr), STDERR_FILENO);
        if (Setting.BrokenPipeOn)
            dup2(Pipe[1], *Setting.BrokenPipeOn);
        if (!Setting.Folder.empty() && chdir(Setting.Folder.c_str()) != 0)
            _exit(126);
        // Supplementary groups and the gid are dropped before the uid, because after setuid the
        // process may no longer change them.
        if (Nobody && (setgroups(0, nullptr) != 0 || setgid(Nobody->pw_gid) != 0 || setuid(Nobody->pw_uid) != 0))
            _exit(126);
        if (Setting.FileSizeLimit) {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit Limit{*Setting.FileSizeLimit, *Setting.FileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &Limit);
        }
        // Core starts at zero, so there is no dump unless DumpCore raises the soft limit to the
        // hard one.
        rlimit Core{0, 0};
        if (Setting.DumpCore && getrlimit(RLIMIT_CORE, &Core) == 0)
            Core.rlim_cur = Core.rlim_max;
        setrlimit(RLIMIT_CORE, &Core);
#ifdef __linux__
        // Stopped at exec, where the parent asks for a stop at its exit.
        if (Setting.PeakMemory && ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            _exit(126);
#endif
        execv(Argv[0], Argv.data());
        _exit(127);
    }
    // After this only the child holds the write end.
    if (Setting.BrokenPipeOn)
        close(Pipe[1]);
#ifdef __linux__
    // Outside Linux FTraced stays false, so Wait never loops on stops.
    FTraced = Setting.PeakMemory;
#endif
}

TRenderProcess::~TRenderProcess()
{
    // FPid is above zero only for a child that Wait has not reaped.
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
    for (;;) {
        // Loops because a traced child reports each stop as a wait status.
        if (waitpid(FPid, &Status, 0) != FPid)
            throw std::runtime_error("cannot wait for paver-render");
        if (!FTraced || !WIFSTOPPED(Status))
            break;
#ifdef __linux__
        // Traced: stopped at exec, at its exit, or by a signal, which it is
        // then given.
        int Signal = WSTOPSIG(Status);
        // This is the exit event stop, where /proc still holds VmHWM because the memory is not yet
        // freed.
        if (Status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            FPeakMemory = PeakResidentBytes(FPid);
            Signal = 0;
        } else if (Signal == SIGTRAP) {
            // The first SIGTRAP is the stop at exec. It asks for the exit stop and for the child
            // to be killed if this process ends. The trap itself is not delivered.
            ptrace(PTRACE_SETOPTIONS, FPid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
            Signal = 0;
        }
        // Any other stop signal, such as SIGTERM from SendSignal, is passed on so it still acts.
        ptrace(PTRACE_CONT, FPid, nullptr, Signal);
#endif
    }
    FPid = -1;
    TRunResult Result;
    // ExitCode is set only for a normal exit, and Signal and CoreDumped only for a death by
    // signal.
    if (WIFEXITED(Status))
        Result.ExitCode = WEXITSTATUS(Status);
    if (WIFSIGNALED(Status)) {
        Result.Signal = WTERMSIG(Status);
        Result.CoreDumped = WCOREDUMP(Status);
    }
    Result.Out = ReadFromStart(FOut);
    Result.Err = ReadFromStart(FErr);
    return Result;
}

TRunResult RunRenderer(const std::vector<std::string> &Args, const TRunSetting &Setting)
{
    return TRenderProcess(Args, Setting).Wait();
}

TRunResult RunRenderer(const std::vector<std::string> &Args)
{
    return RunRenderer(Args, TRunSetting{});
}

TRunResult RunRendererScript(const std::string &Script, const TRunSetting &Setting)
{
    return TRenderProcess::Script(Script, Setting).Wait();
}

TTerminalRun RunOnTerminal(const std::vector<std::string> &Args, const TTerminal &Terminal)
{
    const std::vector<std::string> Command = RendererCommand(Args);
    std::vector<char *> Argv = ArgvOf(Command);
    winsize Size{};
    // With 0 columns the rows are 0 too, so the terminal reports no size at all.
    Size.ws_row = Terminal.Columns == 0 ? 0 : 24;
    Size.ws_col = Terminal.Columns;
    int Master = -1;
    const pid_t Child = forkpty(&Master, nullptr, nullptr, &Size);
    if (Child < 0)
        throw std::runtime_error("cannot open a terminal");
    if (Child == 0) {
        execv(Argv[0], Argv.data());
        _exit(127);
    }
    TTerminalRun Run;
    bool Interrupted = false;
    std::optional<std::size_t> BarsBeforeResize;
    std::array<char, 4096> Buffer;
    // Reading ends with EIO once the program has ended.
    for (ssize_t Count; (Count = read(Master, Buffer.data(), Buffer.size())) > 0;) {
        Run.Shown.append(Buffer.data(), static_cast<std::size_t>(Count));
        const std::vector<std::string> Bars = BarsShown(Run.Shown);
        // After the interrupt, it only drains the output until the program ends.
        if (Bars.empty() || Interrupted)
            continue;
        // On the first bar, when a resize is asked for, it resizes and records how many bars
        // showed, then waits for later ones.
        if (Terminal.ResizedTo != 0 && !BarsBeforeResize) {
            Size.ws_col = Terminal.ResizedTo;
            ioctl(Master, TIOCSWINSZ, &Size);
            BarsBeforeResize = Bars.size();
            continue;
        }
        // With ResizedTo 30 and 2 bars before the resize, a third bar of 25 characters fits, and a
        // third bar of 47 characters does not.
        const bool Fits = !BarsBeforeResize || (Bars.size() > *BarsBeforeResize && Bars.back().size() < Terminal.ResizedTo);
        if (Terminal.InterruptTheBar && Fits) {
            kill(Child, SIGINT);
            Interrupted = true;
        }
    }
    // Closing first, then waiting, gives the exit status after all the output has been read.
    close(Master);
    waitpid(Child, &Run.Status, 0);
    return Run;
}

std::vector<std::string> BarsShown(const std::string &Shown)
{
    // Each bar is drawn from the line's start and ends with its percentage;
    // the escapes erase and take no room.
    std::vector<std::string> Bars;
    // Each piece after a carriage return is one redraw from the line's start, and the last piece
    // runs to the end of the text.
    for (std::size_t Start = Shown.find('\r'); Start != std::string::npos;) {
        const std::size_t End = Shown.find('\r', Start + 1);
        std::string Line = Shown.substr(Start + 1, End == std::string::npos ? std::string::npos : End - Start - 1);
        // Removes each 3-byte "\033[K" erase sequence.
        for (std::size_t Escape; (Escape = Line.find("\033[K")) != std::string::npos;)
            Line.erase(Escape, 3);
        // Pieces not ending in '%', such as echoed text or a bar cut off by a read, are not
        // counted.
        if (Line.ends_with('%'))
            Bars.push_back(Line);
        Start = End;
    }
    return Bars;
}
