// paver-render run as a hostile user would run it: closed descriptors, paths
// that name open descriptors, closed pipes, resource limits, long names,
// permissions and links. Each run checks the exit status, the message, every
// file the folder holds afterwards with its bytes, and so that no temporary
// file is left. Then every signal that ends it, each checked the same way.

#include "tests/render/childprocess.h"
#include "tests/support/images.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <csignal>
#include <map>
#include <ostream>
#include <thread>

namespace {

// Placeholders in an expected file's bytes.
constexpr std::string_view Pavement = "{pavement}"; // --seed 1 --tiles 2x2 as PPM
constexpr std::string_view AnyTwoByTwoPpm = "{a 2x2 ppm}"; // of a seed from the clock
constexpr std::string_view NotRead = "{not read}"; // a link to /dev/stdout, say

std::string PavementPpm()
{
    const TImage Image = ReferencePavement(1, 2, 2);
    return "P6\n60 60\n255\n" + std::string(Image.Pixels.begin(), Image.Pixels.end());
}

struct TEnvironment {
    std::string Name;
    // Run by sh in an empty folder, with paver-render as $R; the last
    // command's status is the one checked. A script may write what it
    // finds (a mode, a link) into a file of the folder.
    std::string Script;
    int Status;
    std::string Message; // the whole of standard error
    // Every entry of the folder afterwards, with its bytes.
    std::map<std::string, std::string> Files;
    // Run first, as the test's user, when the script runs as nobody.
    std::string Prepare = {};
    TRunSetting Setting = {};
    enum class TNeed {
        Nothing,
        Root,
        // Address-space limits cannot hold the sanitizers' shadow memory.
        UnsanitizedBuild,
    } Need = TNeed::Nothing;
};

constexpr auto NeedsRoot = TEnvironment::TNeed::Root;
constexpr auto NeedsUnsanitizedBuild = TEnvironment::TNeed::UnsanitizedBuild;

// Run as nobody, a copy of the program in Folder, which nobody may enter:
// the build may lie in a folder that only root may, such as /root.
std::string NobodysCopyOfTheProgram(const TTempDir &Folder)
{
    const std::string Copy = (Folder.Path() / "paver-render").string();
    EXPECT_EQ(RunRendererScript("chmod 755 '" + Folder.Path().string() + "' && cp \"$R\" '" + Copy + "'").ExitCode, 0);
    return Copy;
}

void PrintTo(const TEnvironment &Environment, std::ostream *Stream)
{
    *Stream << Environment.Name;
}

class HostileEnvironment : public testing::TestWithParam<TEnvironment> {};

TEST_P(HostileEnvironment, EndsAsPromisedAndLeavesOnlyWhatItShould)
{
    const TEnvironment &Case = GetParam();
#ifdef PAVER_SANITIZED
    if (Case.Need == NeedsUnsanitizedBuild)
        GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
#endif
    if ((Case.Need == NeedsRoot || Case.Setting.AsNobody) && geteuid() != 0)
        GTEST_SKIP() << "this case needs root, to change owners or to run as nobody";
    TTempDir Dir;
    TRunSetting Setting = Case.Setting;
    Setting.Folder = Dir.Path();
    if (!Case.Prepare.empty()) {
        ASSERT_EQ(RunRendererScript(Case.Prepare, {.Folder = Dir.Path()}).ExitCode, 0);
    }
    TTempDir ProgramDir;
    std::string Script = Case.Script;
    if (Setting.AsNobody) {
        ASSERT_EQ(RunRendererScript("chown nobody .", {.Folder = Dir.Path()}).ExitCode, 0);
        Script = "R='" + NobodysCopyOfTheProgram(ProgramDir) + "'\n" + Script;
    }

    const TRunResult Run = RunRendererScript(Script, Setting);
    EXPECT_EQ(Run.ExitCode, Case.Status) << "signal " << Run.Signal.value_or(0);
    EXPECT_EQ(Run.Err, Case.Message);
    std::vector<std::string> Names;
    for (const auto &File : Case.Files)
        Names.push_back(File.first);
    EXPECT_EQ(Dir.Entries(), Names);
    for (const auto &[Name, Expected] : Case.Files) {
        if (Expected == NotRead)
            continue;
        const std::string Bytes = ReadWholeFile(Dir.Path() / Name);
        if (Expected == AnyTwoByTwoPpm) {
            const TImage Image = ParsePnm(Bytes);
            EXPECT_TRUE(Image.Width == 60 && Image.Height == 60) << Name << " is not a 2x2 PPM: " << Bytes.substr(0, 20);
            continue;
        }
        std::string Wanted = Expected;
        if (const std::size_t At = Wanted.find(Pavement); At != std::string::npos)
            Wanted.replace(At, Pavement.size(), PavementPpm());
        EXPECT_TRUE(Bytes == Wanted) << Name << " holds " << Bytes.size() << " bytes beginning " << testing::PrintToString(Bytes.substr(0, 20))
                                     << ", not " << Wanted.size() << " beginning " << testing::PrintToString(Wanted.substr(0, 20));
    }
}

const std::string Render = "\"$R\" --seed 1 --tiles 2x2 --format ppm ";

// The message for threads of a Kind that could not be started, Asked of
// them: no more than the machine has cores.
std::string CannotStart(const std::string &Kind, unsigned Asked)
{
    const unsigned Threads = std::min(Asked, std::max(1U, std::thread::hardware_concurrency()));
    const std::string Failure = " (Resource temporarily unavailable): no memory for ";
    if (Threads == 1)
        return "paver-render: cannot start a " + Kind + " thread" + Failure +
            "its stack or no room under a limit on threads; try a higher limit\n";
    return "paver-render: cannot start " + std::to_string(Threads) + " " + Kind + " threads" + Failure +
        "their stacks or no room under a limit on threads; try fewer with --threads, or a higher limit\n";
}
const std::string P{Pavement};
// 255 bytes, the longest name that Linux file systems take.
const std::string LongName = std::string(251, 'n') + ".ppm";
const std::string TooLongName = std::string(252, 'n') + ".ppm";
// Longer than Linux's PATH_MAX, 4,096 bytes with the terminating null.
std::string TooLongPathOf()
{
    std::string Path;
    while (Path.size() < 4096 - 5)
        Path += "./";
    return Path + "a.ppm";
}
const std::string TooLongPath = TooLongPathOf();

INSTANTIATE_TEST_SUITE_P(Table, HostileEnvironment,
    testing::Values(
        // A closed descriptor is not handed to the image.
        TEnvironment{"ClosedStandardError", "\"$R\" --tiles 2x2 -o c.ppm 2>&-", 0, "", {{"c.ppm", std::string(AnyTwoByTwoPpm)}}},
        TEnvironment{"AllClosed", Render + "-o c.ppm <&- >&- 2>&-", 0, "", {{"c.ppm", P}}},
        TEnvironment{"ClosedStandardOutput", Render + "-o - >&-", 1, "paver-render: cannot write standard output: Bad file descriptor\n", {}},
        // A path that names an open descriptor is written through it.
        TEnvironment{"DevStdoutAppended", "echo keep > log\n" + Render + "-o /dev/stdout >> log", 0, "", {{"log", "keep\n" + P}}},
        TEnvironment{"DevStdoutBetweenLines",
            "{ echo start; " + Render + "-o /dev/stdout; s=$?; echo end; } > f\nexit $s", 0, "",
            {{"f", "start\n" + P + "end\n"}}},
        TEnvironment{"DevFd", "echo keep > log\nexec 3>> log\n" + Render + "-o /dev/fd/3", 0, "", {{"log", "keep\n" + P}}},
        TEnvironment{"ProcSelfFd", "echo keep > log\nexec 3>> log\n" + Render + "-o /proc/self/fd/3", 0, "", {{"log", "keep\n" + P}}},
        TEnvironment{"DevStderr", "echo keep > log\n" + Render + "-o /dev/stderr 2>> log", 0, "", {{"log", "keep\n" + P}}},
        TEnvironment{"LinkToDevStdout", "echo keep > log\nln -s /dev/stdout out.ppm\n" + Render + "-o out.ppm >> log; s=$?\n"
                                        "[ -L out.ppm ] && echo link > kind\nexit $s",
            0, "", {{"log", "keep\n" + P}, {"kind", "link\n"}, {"out.ppm", std::string(NotRead)}}},
        TEnvironment{"DescriptorOpenForReading", "echo keep > log\nexec 3< log\n" + Render + "-o /dev/fd/3", 1,
            "paver-render: cannot write '/dev/fd/3': Bad file descriptor\n", {{"log", "keep\n"}}},
        // A closed pipe is a failed write, not a death by SIGPIPE.
        TEnvironment{"StandardErrorPipeClosed", "\"$R\" --tiles 2x2 -o y.ppm", 0, "", {{"y.ppm", std::string(AnyTwoByTwoPpm)}}, "",
            {.BrokenPipeOn = 2}},
        TEnvironment{"StandardOutputPipeClosed", Render + "-o -", 1, "paver-render: cannot write standard output: Broken pipe\n", {}, "",
            {.BrokenPipeOn = 1}},
        // Past the file-size limit (in 512-byte blocks): EFBIG, not SIGXFSZ.
        TEnvironment{"FileSizeLimit", "ulimit -f 20\n\"$R\" --seed 1 --tiles 20x20 -o f.ppm", 1,
            "paver-render: cannot write 'f.ppm': File too large\n", {}},
        TEnvironment{"FileSizeLimitOverAFile", "echo old > f.png\nulimit -f 20\n\"$R\" --seed 1 --tiles 20x20 -o f.png", 1,
            "paver-render: cannot write 'f.png': File too large\n", {{"f.png", "old\n"}}},
        // No room for four 8 MiB thread stacks: an error, not a hang; no
        // more are started than the machine has cores.
        TEnvironment{"NoRoomForThreads", "ulimit -s 8192\nulimit -v 24000\ntimeout 20 \"$R\" --seed 1 --tiles 500x20 -j 4 -o v.ppm", 1,
            CannotStart("worker", 4), {}, "", {}, NeedsUnsanitizedBuild},
        // One thread asked for: fewer would not help.
        TEnvironment{"NoRoomForOneThread", "ulimit -s 8192\nulimit -v 24000\ntimeout 20 \"$R\" --seed 1 --tiles 500x20 -j 1 -o v.ppm", 1,
            CannotStart("worker", 1), {}, "", {}, NeedsUnsanitizedBuild},
        // A PNG's pieces are compressed on the render's one pool, whose
        // thread is all there is to start.
        TEnvironment{"NoRoomForCompression", "ulimit -s 8192\nulimit -v 22000\ntimeout 20 \"$R\" --seed 1 --tiles 500x20 -j 1 -o v.png", 1,
            CannotStart("worker", 1), {}, "", {}, NeedsUnsanitizedBuild},
        // No process left for a thread (dash's ulimit -p is bash's -u; as
        // nobody, since root has no such limit; the shell replaced, as it
        // is nobody's one process). The leak checker needs a thread of its
        // own at the end, which it would not get either.
        TEnvironment{"ProcessLimit", "{ ulimit -u 1 || ulimit -p 1; } 2>/dev/null\nexec \"$R\" --seed 1 --tiles 1000x1 -j 100 -o u.ppm", 1,
            CannotStart("worker", 100), {}, "", {.AsNobody = true}, NeedsUnsanitizedBuild},
        // A thousand threads asked for on a small machine: those that cannot
        // keep a core busy are not started, nor their memory counted, and the
        // render fits where the threads' buffers alone would not.
        TEnvironment{"ThreadsBeyondTheCores",
            "ulimit -v 200000\n\"$R\" --seed 1 --tiles 150x150 --color rgb -j 1024 -o a.png", 0, "", {{"a.png", std::string(NotRead)}}, "",
            {}, NeedsUnsanitizedBuild},
        // The memory check counts the limit, not the machine's memory.
        TEnvironment{"AddressSpaceLimit", "ulimit -v 200000\n\"$R\" --tiles 10000x10000 -o big.ppm", 2,
            "paver-render: --tiles: 10000x10000 tiles of 30 pixels need 393.4 MiB of memory, more than the 195.3 MiB available "
            "(the tiles 381.5 MiB, the rows in making 11.6 MiB, the files 0.3 MiB); try 'paver-render --help'\n",
            {}, "", {}, NeedsUnsanitizedBuild},
        // A signal that the parent ignores stays ignored: the render ends by
        // the SIGTERM sent after it (a SIGUSR1 taken would have come first,
        // as the lower number), which removes the temporary file.
        TEnvironment{"IgnoredSignal",
            "trap '' USR1\n\"$R\" --seed 3 --tiles 1000x1000 -j 1 -o i.ppm &\n"
            "i=0; while [ -z \"$(ls -A)\" ] && [ $i -lt 2000 ]; do sleep 0.01; i=$((i + 1)); done\n"
            "kill -USR1 $!; kill -TERM $!; wait $! 2>/dev/null",
            128 + SIGTERM, "", {}},
        TEnvironment{"OneProcessor", "taskset -c 0 \"$R\" --help | grep -o 'here [0-9][0-9]*' >&2", 0, "here 1\n", {}},
        // The temporary name fits whatever the destination's length.
        TEnvironment{"LongestName", Render + "-o " + LongName, 0, "", {{LongName, P}}},
        // A name or path longer than the system takes is refused before the
        // render, which would print the clock's seed first.
        TEnvironment{"NameTooLong", "\"$R\" --tiles 2x2 -o " + TooLongName, 1,
            "paver-render: cannot create '" + TooLongName + "': File name too long\n", {}},
        TEnvironment{"PathTooLong", "\"$R\" --tiles 2x2 -o " + TooLongPath, 1,
            "paver-render: cannot create '" + TooLongPath + "': File name too long\n", {}},
        TEnvironment{"LongestNameReplaced", "echo old > " + LongName + "\n" + Render + "-o " + LongName, 0, "", {{LongName, P}}},
        // The replacement keeps the permission bits and owner; a new file
        // has those of the umask.
        TEnvironment{"PrivateFile", "umask 022\necho old > p.ppm\nchmod 600 p.ppm\n" + Render + "-o p.ppm; s=$?\nstat -c %a p.ppm > mode\nexit $s",
            0, "", {{"p.ppm", P}, {"mode", "600\n"}}},
        TEnvironment{"NewFile", "umask 027\n" + Render + "-o n.ppm; s=$?\nstat -c %a n.ppm > mode\nexit $s", 0, "",
            {{"n.ppm", P}, {"mode", "640\n"}}},
        TEnvironment{"OwnerKept",
            "echo old > o.ppm\nchown 65534:65534 o.ppm\n" + Render + "-o o.ppm; s=$?\nstat -c %u:%g o.ppm > owner\nexit $s", 0, "",
            {{"o.ppm", P}, {"owner", "65534:65534\n"}}, "", {}, NeedsRoot},
        // Another user's file cannot be given back to that user: refused, as
        // is a file that the user may not write.
        TEnvironment{"OthersFile", Render + "-o o.ppm", 1, "paver-render: cannot keep the owner and group of 'o.ppm': Operation not permitted\n",
            {{"o.ppm", "old\n"}}, "echo old > o.ppm\nchmod 666 o.ppm", {.AsNobody = true}},
        TEnvironment{"OthersFileInAStickyFolder", Render + "-o sticky/o.ppm; s=$?\nls -A sticky > list\nexit $s", 1,
            "paver-render: cannot keep the owner and group of 'sticky/o.ppm': Operation not permitted\n", {{"sticky", ""}, {"list", "o.ppm\n"}},
            "mkdir -m 1777 sticky\necho old > sticky/o.ppm\nchmod 666 sticky/o.ppm", {.AsNobody = true}},
        TEnvironment{"ReadOnlyFile", "echo old > r.ppm\nchmod 444 r.ppm\n" + Render + "-o r.ppm", 1,
            "paver-render: cannot write 'r.ppm': Permission denied\n", {{"r.ppm", "old\n"}}, "", {.AsNobody = true}},
        // Root may write any file, as with a shell's ">", and the mode stays.
        TEnvironment{"ReadOnlyFileAsRoot",
            "echo old > r.ppm\nchmod 444 r.ppm\n" + Render + "-o r.ppm; s=$?\nstat -c %a r.ppm > mode\nexit $s",
            0, "", {{"r.ppm", P}, {"mode", "444\n"}}, "", {}, NeedsRoot},
        // Replaced under the name given: the other names keep the old file.
        TEnvironment{"HardLink", "echo old > a.ppm\nln a.ppm b.ppm\n" + Render + "-o a.ppm", 0, "", {{"a.ppm", P}, {"b.ppm", "old\n"}}},
        // A link is followed to its target, made if need be, and stays.
        TEnvironment{"DanglingLink", "ln -s t.ppm l.ppm\n" + Render + "-o l.ppm; s=$?\n[ -L l.ppm ] && echo link > kind\nexit $s", 0, "",
            {{"l.ppm", P}, {"t.ppm", P}, {"kind", "link\n"}}},
        TEnvironment{"LinkToALink", "ln -s m.ppm l.ppm\nln -s t.ppm m.ppm\necho old > t.ppm\n" + Render + "-o l.ppm", 0, "",
            {{"l.ppm", P}, {"m.ppm", P}, {"t.ppm", P}}},
        TEnvironment{"LinkIntoAMissingFolder", "ln -s missing/t.ppm l.ppm\n" + Render + "-o l.ppm", 1,
            "paver-render: cannot create 'l.ppm': No such file or directory\n", {{"l.ppm", ""}}},
        TEnvironment{"LinkLoop", "ln -s l.ppm l.ppm\n" + Render + "-o l.ppm", 1,
            "paver-render: cannot create 'l.ppm': Too many levels of symbolic links\n", {{"l.ppm", ""}}}),
    [](const testing::TestParamInfo<TEnvironment> &Info) { return Info.param.Name; });

// A signal whose default action ends the program, and whether that action
// dumps core, as signal(7) lists them.
struct TEndingSignal {
    std::string Name;
    int Signal;
    bool DumpsCore;
};

void PrintTo(const TEndingSignal &Ending, std::ostream *Stream)
{
    *Stream << Ending.Name;
}

// Whether a core dump lands in the working folder, as a plain file name.
bool CoresLandInTheFolder()
{
    const std::string Pattern = ReadWholeFile("/proc/sys/kernel/core_pattern");
    return !Pattern.empty() && Pattern.front() != '|' && Pattern.find('/') == std::string::npos;
}

class EndingSignal : public testing::TestWithParam<TEndingSignal> {};

TEST_P(EndingSignal, RemovesTheTemporaryFileAndEndsAsTheDefaultWould)
{
    const TEndingSignal &Case = GetParam();
    bool CheckCore = CoresLandInTheFolder();
#ifdef PAVER_SANITIZED
    // AddressSanitizer handles the faults itself, and turns core dumps off.
    if (Case.Signal == SIGSEGV || Case.Signal == SIGBUS || Case.Signal == SIGFPE)
        GTEST_SKIP() << "the sanitizers handle " << Case.Name;
    CheckCore = false;
#endif
    TTempDir Dir;
    TRenderProcess Render({"--seed", "3", "--tiles", "1000x1000", "-j", "1", "-o", "a.ppm"}, {.Folder = Dir.Path(), .DumpCore = CheckCore});
    // The file appears within milliseconds; the render takes half a minute.
    ASSERT_EQ(Dir.EntriesOnceThere(1).size(), 1u);
    Render.SendSignal(Case.Signal);
    const TRunResult Run = Render.Wait();
    EXPECT_EQ(Run.Signal, Case.Signal) << "exit status " << Run.ExitCode.value_or(-1);
    // Nothing but the core, if one was dumped.
    const std::vector<std::string> Left = Dir.Entries();
    EXPECT_EQ(Left.size(), Run.CoreDumped ? 1u : 0u) << testing::PrintToString(Left);
    for (const std::string &Name : Left) {
        EXPECT_FALSE(Name.starts_with(".a.ppm.")) << Name << " is left";
    }
    if (CheckCore) {
        EXPECT_EQ(Run.CoreDumped, Case.DumpsCore);
    }
}

// SIGPIPE and SIGXFSZ are left out: paver-render ignores them, so that a
// closed pipe or the file-size limit fails a write instead.
std::vector<TEndingSignal> EndingSignals()
{
    std::vector<TEndingSignal> Signals{{"SIGHUP", SIGHUP, false}, {"SIGINT", SIGINT, false}, {"SIGQUIT", SIGQUIT, true},
        {"SIGILL", SIGILL, true}, {"SIGTRAP", SIGTRAP, true}, {"SIGABRT", SIGABRT, true}, {"SIGBUS", SIGBUS, true},
        {"SIGFPE", SIGFPE, true}, {"SIGUSR1", SIGUSR1, false}, {"SIGSEGV", SIGSEGV, true}, {"SIGUSR2", SIGUSR2, false},
        {"SIGALRM", SIGALRM, false}, {"SIGTERM", SIGTERM, false}, {"SIGSTKFLT", SIGSTKFLT, false}, {"SIGXCPU", SIGXCPU, true},
        {"SIGVTALRM", SIGVTALRM, false}, {"SIGPROF", SIGPROF, false}, {"SIGIO", SIGIO, false}, {"SIGPWR", SIGPWR, false},
        {"SIGSYS", SIGSYS, true}};
    for (int Signal = SIGRTMIN; Signal <= SIGRTMAX; ++Signal)
        Signals.push_back({"SIGRTMIN_" + std::to_string(Signal - SIGRTMIN), Signal, false});
    return Signals;
}

INSTANTIATE_TEST_SUITE_P(Table, EndingSignal, testing::ValuesIn(EndingSignals()),
    [](const testing::TestParamInfo<TEndingSignal> &Info) { return Info.param.Name; });

// The folder changed under a running render, between the making of its
// temporary file and the rename: the render is stopped (SIGSTOP) once the
// file is there, the folder changed, and the render let go on. Moved, the
// folder takes the file along; made read-only, the temporary file cannot be
// removed, and the message names it.
TEST(FolderChangedDuringTheRender, TakesTheFileAlongWhenMoved)
{
    TTempDir Dir;
    std::filesystem::create_directory(Dir.Path() / "sub");
    TRenderProcess Render({"--seed", "3", "--tiles", "200x200", "-j", "1", "-o", "sub/a.ppm"}, {.Folder = Dir.Path()});
    const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (EntriesOf(Dir.Path() / "sub").empty() && std::chrono::steady_clock::now() < GiveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Render.SendSignal(SIGSTOP);
    std::filesystem::rename(Dir.Path() / "sub", Dir.Path() / "moved");
    Render.SendSignal(SIGCONT);
    const TRunResult Run = Render.Wait();
    EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(Run.Err, "");
    EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"moved"});
    EXPECT_EQ(EntriesOf(Dir.Path() / "moved"), std::vector<std::string>{"a.ppm"});
    EXPECT_TRUE(ReadWholeFile(Dir.Path() / "moved/a.ppm").starts_with("P6\n6000 6000\n255\n"));
}

TEST(FolderChangedDuringTheRender, NamesTheTemporaryFileThatAFolderMadeReadOnlyKeeps)
{
    // As nobody where the test is root, whom permissions do not stop.
    const bool AsNobody = geteuid() == 0;
    TTempDir Dir;
    WriteWholeFile(Dir / "a.ppm", "old");
    if (AsNobody) {
        // nobody's own group too ("nobody:"), which the replacement keeps.
        ASSERT_EQ(RunRendererScript("chown -R nobody: '" + Dir.Path().string() + "'").ExitCode, 0);
    }
    TTempDir ProgramDir;
    const std::string Program = AsNobody ? NobodysCopyOfTheProgram(ProgramDir) : std::string();
    TRenderProcess Render = TRenderProcess::Script((AsNobody ? "R='" + Program + "'\n" : std::string()) +
            "exec \"$R\" --seed 3 --tiles 200x200 -j 1 -o a.ppm",
        {.Folder = Dir.Path(), .AsNobody = AsNobody});
    ASSERT_EQ(Dir.EntriesOnceThere(2).size(), 2u);
    Render.SendSignal(SIGSTOP);
    std::filesystem::permissions(Dir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    Render.SendSignal(SIGCONT);
    const TRunResult Run = Render.Wait();
    std::filesystem::permissions(Dir.Path(), std::filesystem::perms::owner_all);
    const std::vector<std::string> Left = Dir.Entries();
    ASSERT_EQ(Left.size(), 2u) << testing::PrintToString(Left);
    EXPECT_TRUE(Left[0].starts_with(".a.ppm.")) << Left[0];
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Err, "paver-render: cannot rename into place 'a.ppm': Permission denied; cannot remove the temporary file '" + Left[0] +
            "': Permission denied\n");
    EXPECT_EQ(ReadWholeFile(Dir / "a.ppm"), "old");
}

} // namespace
