#include "paver-render/programstart.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace {

// As careful tools do: "-o -" with standard output closed is an error, not a
// lost image.
void OpenStandardDescriptors()
{
    for (const int Descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        if (fcntl(Descriptor, F_GETFD) < 0 && open("/dev/null", Descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY) != Descriptor)
            std::_Exit(EXIT_FAILURE);
}

} // namespace

std::vector<std::string> StartProgram(int Argc, char **Argv)
{
    OpenStandardDescriptors();
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    return {Argv + 1, Argv + Argc};
}
