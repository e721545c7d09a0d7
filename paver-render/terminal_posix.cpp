#include "paver-render/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

bool StandardErrorShowsBar()
{
    return isatty(STDERR_FILENO) == 1;
}

int TerminalColumns()
{
    winsize Size{};
    return ioctl(STDERR_FILENO, TIOCGWINSZ, &Size) == 0 ? Size.ws_col : 0;
}

void WriteToStandardError(std::string_view Text)
{
    [[maybe_unused]] const ssize_t Ignored = write(STDERR_FILENO, Text.data(), Text.size());
}
