#include "paver-render/terminal.h"

#include <windows.h>

// A console that cannot take control sequences (before Windows 10) would
// print them: it gets no bar.
bool StandardErrorShowsBar()
{
    const HANDLE Error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD Mode = 0;
    return GetConsoleMode(Error, &Mode) &&
        ((Mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) || SetConsoleMode(Error, Mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING));
}

int TerminalColumns()
{
    CONSOLE_SCREEN_BUFFER_INFO Information{};
    if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &Information))
        return 0;
    return Information.srWindow.Right - Information.srWindow.Left + 1;
}

void WriteToStandardError(std::string_view Text)
{
    DWORD Written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), Text.data(), static_cast<DWORD>(Text.size()), &Written, nullptr);
}
