// paver-render in the hostile environments that Windows has: destinations
// it must refuse before rendering, names in any language, standard output
// as a pipe of bytes, Ctrl+C, and the processors and memory it is given.
#include "platform/runtime/quotedtext.h"
#include "platform/runtime/windowstext.h"
#include "tests/render/windowsprocess.h"
#include "tests/support/images.h"
#include "tests/support/systemfacts.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string OldContent = "old";

// A file that another process holds open for as long as the test runs.
class THeldFile {
public:
    THeldFile(const std::wstring &Path, DWORD Sharing)
        : FHandle(CreateFileW(Path.c_str(), GENERIC_READ, Sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    THeldFile(const THeldFile &) = delete;
    THeldFile &operator=(const THeldFile &) = delete;
    ~THeldFile() { CloseHandle(FHandle); }
    bool Held() const { return FHandle != INVALID_HANDLE_VALUE; }

private:
    HANDLE FHandle;
};

struct TRefusedCase {
    const char *Name;
    // Makes the destination hostile in Folder, which holds old.png, holding
    // a file open in Held where it needs to; returns the path to give.
    std::function<std::wstring(const std::wstring &Folder, std::unique_ptr<THeldFile> &Held)> Prepare;
    // The first words of the message after "paver-render: ", before the name.
    const char *Refusal;
    // What the folder holds afterwards.
    std::vector<std::string> Entries = {"old.png"};
};

void PrintTo(const TRefusedCase &Case, std::ostream *Stream)
{
    *Stream << Case.Name;
}

class RefusedDestination : public testing::TestWithParam<TRefusedCase> {};

// Refused before the render with exit status 1 and one line naming the file
// and the system's reason; nothing left behind, the old file as it was.
TEST_P(RefusedDestination, IsRefusedBeforeTheRenderAndLeavesNothing)
{
    TTempDir Dir;
    const std::wstring Folder = Dir.Path().wstring();
    WriteWholeFile(Folder + L"\\old.png", OldContent);
    std::unique_ptr<THeldFile> Held;
    const std::wstring Path = GetParam().Prepare(Folder, Held);
    ASSERT_TRUE(!Held || Held->Held());
    const std::string Named = Utf8Of(Path);
    const TRunResult Run = RunRenderer({"--seed", "1", "--tiles", "2x2", "-o", Named});
    EXPECT_EQ(Run.ExitCode, 1);
    const std::string Start = "paver-render: " + std::string(GetParam().Refusal) + " " + QuotedText(Named) + ": ";
    EXPECT_TRUE(Run.Err.starts_with(Start)) << Run.Err;
    EXPECT_GT(Run.Err.size(), Start.size() + 1) << "no reason given";
    EXPECT_EQ(std::count(Run.Err.begin(), Run.Err.end(), '\n'), 1) << Run.Err;
    SetFileAttributesW((Folder + L"\\old.png").c_str(), FILE_ATTRIBUTE_NORMAL);
    Held.reset();
    EXPECT_EQ(ReadWholeFile(Folder + L"\\old.png"), OldContent);
    EXPECT_EQ(Dir.Entries(), GetParam().Entries);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedDestination,
    testing::Values(
        TRefusedCase{"a read-only file",
            [](const std::wstring &Folder, std::unique_ptr<THeldFile> &) {
                SetFileAttributesW((Folder + L"\\old.png").c_str(), FILE_ATTRIBUTE_READONLY);
                return Folder + L"\\old.png";
            },
            "cannot write"},
        // As a program that writes the file holds it.
        TRefusedCase{"a file held open without sharing",
            [](const std::wstring &Folder, std::unique_ptr<THeldFile> &Held) {
                Held = std::make_unique<THeldFile>(Folder + L"\\old.png", 0);
                return Folder + L"\\old.png";
            },
            "cannot write"},
        // As an image viewer holds it: others may read and write, but not
        // delete or rename it, so that the rename would fail at the end.
        TRefusedCase{"a file held open for reading and writing",
            [](const std::wstring &Folder, std::unique_ptr<THeldFile> &Held) {
                Held = std::make_unique<THeldFile>(Folder + L"\\old.png", FILE_SHARE_READ | FILE_SHARE_WRITE);
                return Folder + L"\\old.png";
            },
            "cannot replace"},
        TRefusedCase{"a folder that does not exist", [](const std::wstring &Folder, std::unique_ptr<THeldFile> &) { return Folder + L"\\missing\\a.png"; },
            "cannot create"},
        TRefusedCase{"a folder",
            [](const std::wstring &Folder, std::unique_ptr<THeldFile> &) {
                CreateDirectoryW((Folder + L"\\folder.png").c_str(), nullptr);
                return Folder + L"\\folder.png";
            },
            "cannot write", {"folder.png", "old.png"}},
        // Longer than the 255 UTF-16 units a name may have.
        TRefusedCase{"a name too long", [](const std::wstring &Folder, std::unique_ptr<THeldFile> &) { return Folder + L"\\" + std::wstring(252, L'a') + L".png"; },
            "cannot create"},
        // A printer port, with no printer here, is no file either.
        TRefusedCase{"a device name", [](const std::wstring &Folder, std::unique_ptr<THeldFile> &) { return Folder + L"\\LPT1.png"; },
            "cannot open the device"}),
    [](const testing::TestParamInfo<TRefusedCase> &Info) {
        std::string Name = Info.param.Name;
        std::replace_if(Name.begin(), Name.end(), [](char Character) { return !std::isalnum(static_cast<unsigned char>(Character)); }, '_');
        return Name;
    });

// Arguments arrive whole from the UTF-16 command line, the file gets the
// name, and a message quotes the name in UTF-8.
TEST(PaverRenderOnWindows, TakesNamesInAnyLanguage)
{
    TTempDir Dir;
    const std::string Name = "\xce\xbc\xcf\x89\xcf\x83\xce\xb1\xcf\x8a\xce\xba\xcf\x8c \xe7\x9f\xb3 \xf0\x9f\xa7\xb1.ppm"; // μωσαϊκό 石 🧱
    const std::wstring Path = Dir.Path().wstring() + L"\\" + WideOf(Name);
    const TRunResult Run = RunRenderer({"--seed", "5", "--tiles", "3x2", "-o", Utf8Of(Path)});
    EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(ParsePnm(ReadWholeFile(Path)), ReferencePavement(5, 3, 2));

    const std::string Missing = Utf8Of(Dir.Path().wstring()) + "\\" + Name + "\\a.ppm";
    const TRunResult Refused = RunRenderer({"--seed", "5", "-o", Missing});
    EXPECT_EQ(Refused.ExitCode, 1);
    EXPECT_EQ(Refused.Err, "paver-render: cannot create " + QuotedText(Missing) + ": " + MissingFolderReason() + "\n");
}

// In binary: a line feed of the header stays one byte.
TEST(PaverRenderOnWindows, WritesStandardOutputInBinary)
{
    const TRunResult Run = RunRenderer({"--seed", "9", "--tiles", "4x3", "--format", "ppm", "-o", "-"});
    EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_TRUE(Run.Out.starts_with("P6\n120 90\n255\n"));
    EXPECT_EQ(ParsePnm(Run.Out), ReferencePavement(9, 4, 3));
}

// The default thread count is the processors of the affinity the process
// is given, as "start /affinity 1" gives it.
TEST(PaverRenderOnWindows, CountsTheProcessorsOfItsAffinity)
{
    TWindowsRenderProcess Render({"--help"}, CREATE_SUSPENDED);
    ASSERT_TRUE(SetProcessAffinityMask(Render.Process(), 1)) << SystemMessage(GetLastError());
    Render.Resume();
    const TRunResult Run = Render.Wait();
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_NE(Run.Out.find("(default: the cores it may use, here 1)"), std::string::npos) << Run.Out;
}

BOOL WINAPI KeepRunning(DWORD Event)
{
    return Event == CTRL_C_EVENT;
}

// A Ctrl+C on the console of a render removes its temporary file and ends
// it as Windows ends a program on Ctrl+C. The test needs a console of its
// own to send the event on; Wine gives one to a program that asks, but
// cannot send Ctrl+Break to one process group, so Ctrl+C, which reaches
// every program on the console, is sent, and the test ignores it itself.
TEST(PaverRenderOnWindows, RemovesItsTemporaryFileOnCtrlC)
{
    FreeConsole();
    if (!AllocConsole())
        GTEST_SKIP() << "no console to send Ctrl+C on: " << SystemMessage(GetLastError());
    SetConsoleCtrlHandler(KeepRunning, TRUE);
    TTempDir Dir;
    {
        TWindowsRenderProcess Render({"--seed", "3", "--tiles", "1000x1000", "-j", "1", "-o", Dir / "a.png"});
        ASSERT_EQ(Dir.EntriesOnceThere(1).size(), 1u);
        ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) << SystemMessage(GetLastError());
        const TRunResult Run = Render.Wait();
        EXPECT_EQ(static_cast<DWORD>(*Run.ExitCode), static_cast<DWORD>(STATUS_CONTROL_C_EXIT)) << Run.Err;
    }
    SetConsoleCtrlHandler(KeepRunning, FALSE);
    FreeConsole();
    EXPECT_TRUE(Dir.Entries().empty());
}

} // namespace
