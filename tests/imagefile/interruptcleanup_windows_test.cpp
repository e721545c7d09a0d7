// The console handler on Windows: a Ctrl+C that comes while interruptions
// are held (as a group's renames hold them) waits until they are resumed. The test runs its own program again, in a
// process of its own on a console of the test's, for the part that the
// Ctrl+C ends.
#include "imagefile/interruptcleanup.h"
#include "imagefile/outputfile.h"

#include "platform/runtime/windowstext.h"
#include "tests/imagefile/outputtext.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Where the child writes, passed down in the environment.
constexpr wchar_t FolderVariable[] = L"PAVER_TEST_HELD_FOLDER";

std::wstring ChildFolder()
{
    std::array<wchar_t, 4096> Folder{};
    GetEnvironmentVariableW(FolderVariable, Folder.data(), static_cast<DWORD>(Folder.size()));
    return Folder.data();
}

// The child: it sends the Ctrl+C itself while the interruptions are held,
// gives the handler time to act, and leaves a mark that it went on; the
// Ctrl+C then ends it, and removes its temporary file, once they are resumed.
TEST(HeldInterruption, DISABLED_ChildGoesOnUntilResumed)
{
    const std::wstring Folder = ChildFolder();
    ASSERT_FALSE(Folder.empty());
    TOutputFile Output(Utf8Of(Folder + L"\\a.ppm"));
    WriteText(Output, "new");
    HoldInterrupts();
    GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    Sleep(500);
    WriteWholeFile(Folder + L"\\held.txt", "went on");
    ResumeInterrupts();
    Sleep(10000);
}

BOOL WINAPI KeepRunning(DWORD Event)
{
    return Event == CTRL_C_EVENT;
}

TEST(HeldInterruption, EndsTheProgramOnlyAfterTheHoldAndLeavesNoTemporaryFile)
{
    FreeConsole();
    if (!AllocConsole())
        GTEST_SKIP() << "no console to send Ctrl+C on: " << SystemMessage(GetLastError());
    SetConsoleCtrlHandler(KeepRunning, TRUE);
    TTempDir Dir;
    SetEnvironmentVariableW(FolderVariable, Dir.Path().wstring().c_str());
    std::array<wchar_t, 4096> Program{};
    GetModuleFileNameW(nullptr, Program.data(), static_cast<DWORD>(Program.size()));
    std::wstring Line = L"\"" + std::wstring(Program.data()) +
        L"\" --gtest_filter=HeldInterruption.DISABLED_ChildGoesOnUntilResumed --gtest_also_run_disabled_tests";
    STARTUPINFOW Startup{};
    Startup.cb = sizeof Startup;
    PROCESS_INFORMATION Child{};
    ASSERT_TRUE(CreateProcessW(nullptr, Line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &Startup, &Child))
        << SystemMessage(GetLastError());
    const DWORD Waited = WaitForSingleObject(Child.hProcess, 60000);
    DWORD ExitCode = 0;
    GetExitCodeProcess(Child.hProcess, &ExitCode);
    if (Waited != WAIT_OBJECT_0)
        TerminateProcess(Child.hProcess, 1);
    CloseHandle(Child.hThread);
    CloseHandle(Child.hProcess);
    SetConsoleCtrlHandler(KeepRunning, FALSE);
    FreeConsole();
    SetEnvironmentVariableW(FolderVariable, nullptr);

    EXPECT_EQ(Waited, WAIT_OBJECT_0);
    EXPECT_EQ(ExitCode, static_cast<DWORD>(STATUS_CONTROL_C_EXIT));
    // Ended after the hold, with its temporary file removed.
    EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"held.txt"});
}

} // namespace
