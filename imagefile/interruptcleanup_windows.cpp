#include "imagefile/interruptcleanup.h"

#include "platform/runtime/windowstext.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <array>
#include <atomic>
#include <mutex>
#include <random>

namespace {

// A console handler runs on a thread of its own while the others go on, so
// the files are kept under a lock rather than in what a signal handler may
// read. Once an interruption has taken the lock it keeps it: a file that
// another thread would make after the sweep waits until the process ends.
// One that it renames meanwhile is either in place already or no longer
// there to rename, as the sweep has removed it.
std::mutex GuardsLock;
// Held between HoldInterrupts and ResumeInterrupts; the handler waits for it
// first, and keeps it too.
std::mutex HoldLock;
std::array<std::wstring, MaxGuardedFiles> Guards; // empty when free
std::atomic<void (*)()> InterruptAction = nullptr;

// Ends the process itself, as Windows' own handler would and with its exit
// status, but without the exit code of a program whose other threads are
// still at work: they could otherwise run into objects already destroyed.
BOOL WINAPI RemoveAndEnd([[maybe_unused]] DWORD Event)
{
    HoldLock.lock();
    GuardsLock.lock();
    for (const std::wstring &Path : Guards)
        if (!Path.empty())
            DeleteFileW(Path.c_str());
    if (const auto Action = InterruptAction.load())
        Action();
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
    return TRUE;
}

void InstallHandlerOnce()
{
    [[maybe_unused]] static const bool Installed = SetConsoleCtrlHandler(RemoveAndEnd, TRUE);
}

// The six characters that make a name unique, as mkstemp's.
void FillUnique(std::wstring &Name)
{
    static constexpr wchar_t Letters[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 Generator{std::random_device()()};
    std::uniform_int_distribution<std::size_t> Pick(0, std::size(Letters) - 2);
    for (std::size_t At = Name.size() - 6; At < Name.size(); ++At)
        Name[At] = Letters[Pick(Generator)];
}

} // namespace

TGuardedFile CreateGuardedFile(std::string &Template)
{
    InstallHandlerOnce();
    const std::lock_guard Lock(GuardsLock);
    int Guard = 0;
    while (Guard < MaxGuardedFiles && !Guards[static_cast<std::size_t>(Guard)].empty())
        ++Guard;
    if (Guard == MaxGuardedFiles) {
        SetLastError(ERROR_TOO_MANY_OPEN_FILES);
        return {-1, -1};
    }
    std::wstring Path = WideOf(Template);
    // As mkstemp tries: a clash with another file's name is only bad luck.
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        FillUnique(Path);
        // Shared for deletion, so that an interruption can remove it while
        // the file is still open; nobody else may read or write it.
        const HANDLE File =
            CreateFileW(Path.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (File == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS)
                continue;
            return {-1, -1};
        }
        const int Descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(File), _O_WRONLY | _O_BINARY);
        if (Descriptor < 0) {
            CloseHandle(File);
            DeleteFileW(Path.c_str());
            SetLastError(ERROR_TOO_MANY_OPEN_FILES);
            return {-1, -1};
        }
        Template = Utf8Of(Path);
        Guards[static_cast<std::size_t>(Guard)] = std::move(Path);
        return {Descriptor, Guard};
    }
    SetLastError(ERROR_FILE_EXISTS);
    return {-1, -1};
}

void ReleaseGuardedFile(int Guard)
{
    const std::lock_guard Lock(GuardsLock);
    Guards[static_cast<std::size_t>(Guard)].clear();
}

void HoldInterrupts()
{
    HoldLock.lock();
}

void ResumeInterrupts()
{
    HoldLock.unlock();
}

void SetInterruptAction(void (*Action)())
{
    InstallHandlerOnce();
    InterruptAction = Action;
}
