#include "tests/render/windowsprocess.h"

#include "platform/runtime/windowstext.h"

#include <stdexcept>

namespace {

HANDLE InheritedFile(const std::filesystem::path &Path, DWORD Access, DWORD Disposition)
{
    SECURITY_ATTRIBUTES Inherited{sizeof Inherited, nullptr, TRUE};
    const HANDLE File = CreateFileW(Path.c_str(), Access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &Inherited,
        Disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (File == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open " + Path.string() + ": " + SystemMessage(GetLastError()));
    return File;
}

} // namespace

std::wstring CommandLineOf(const std::vector<std::wstring> &Args)
{
    std::wstring Line;
    for (const std::wstring &Arg : Args) {
        if (!Line.empty())
            Line += L' ';
        if (!Arg.empty() && Arg.find_first_of(L" \t\"") == std::wstring::npos) {
            Line += Arg;
            continue;
        }
        Line += L'"';
        std::size_t Backslashes = 0;
        for (const wchar_t Character : Arg) {
            if (Character == L'\\') {
                ++Backslashes;
                continue;
            }
            Line.append(Character == L'"' ? 2 * Backslashes + 1 : Backslashes, L'\\');
            Backslashes = 0;
            Line += Character;
        }
        Line.append(2 * Backslashes, L'\\');
        Line += L'"';
    }
    return Line;
}

TWindowsRenderProcess::TWindowsRenderProcess(const std::vector<std::string> &Args, DWORD CreationFlags)
{
    const std::wstring Program = WideOf(PAVER_RENDER_EXECUTABLE);
    std::vector<std::wstring> Words{Program};
    for (const std::string &Arg : Args)
        Words.push_back(WideOf(Arg));
    std::wstring Line = CommandLineOf(Words);

    const HANDLE In = InheritedFile(L"NUL", GENERIC_READ, OPEN_EXISTING);
    FOut = InheritedFile(FFolder.Path() / "out", GENERIC_WRITE, CREATE_ALWAYS);
    FErr = InheritedFile(FFolder.Path() / "err", GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW Startup{};
    Startup.cb = sizeof Startup;
    Startup.dwFlags = STARTF_USESTDHANDLES;
    Startup.hStdInput = In;
    Startup.hStdOutput = FOut;
    Startup.hStdError = FErr;
    const bool Started =
        CreateProcessW(Program.c_str(), Line.data(), nullptr, nullptr, TRUE, CreationFlags, nullptr, nullptr, &Startup, &FProcess);
    const DWORD Error = GetLastError();
    CloseHandle(In);
    if (!Started) {
        CloseHandle(FOut);
        CloseHandle(FErr);
        throw std::runtime_error("cannot start paver-render: " + SystemMessage(Error));
    }
}

TWindowsRenderProcess::~TWindowsRenderProcess()
{
    if (WaitForSingleObject(FProcess.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(FProcess.hProcess, 1);
        WaitForSingleObject(FProcess.hProcess, INFINITE);
    }
    CloseHandle(FProcess.hThread);
    CloseHandle(FProcess.hProcess);
    CloseHandle(FOut);
    CloseHandle(FErr);
}

void TWindowsRenderProcess::Resume() const
{
    ResumeThread(FProcess.hThread);
}

TRunResult TWindowsRenderProcess::Wait()
{
    WaitForSingleObject(FProcess.hProcess, INFINITE);
    DWORD Status = 0;
    GetExitCodeProcess(FProcess.hProcess, &Status);
    TRunResult Result;
    Result.ExitCode = static_cast<int>(Status);
    Result.Out = ReadWholeFile(FFolder.Path() / "out");
    Result.Err = ReadWholeFile(FFolder.Path() / "err");
    return Result;
}

TRunResult RunRenderer(const std::vector<std::string> &Args)
{
    return TWindowsRenderProcess(Args).Wait();
}
