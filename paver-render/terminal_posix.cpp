#include "paver-render/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

bool StandardErrorShowsBar()
{
#ifdef __EMSCRIPTEN__
    // Emscripten calls its standard streams terminals whatever node's are,
    // so a bar would go into a file or a pipe: none there.
    return false;
#else
    return isatty(STDERR_FILENO) == 1;
#endif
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
