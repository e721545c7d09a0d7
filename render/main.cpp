// paver-render: renders a random pavement to a PNG or PPM file.

#include "render/arguments.h"
#include "render/machine.h"
#include "render/renderpavement.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// A closed standard descriptor would be given to the next file opened, the
// image, which would then receive the messages. Each is opened on /dev/null
// the wrong way round, as careful tools do, so that using it fails: "-o -"
// with standard output closed is an error, not a lost image.
void OpenStandardDescriptors()
{
    for (const int Descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        if (fcntl(Descriptor, F_GETFD) < 0 && open("/dev/null", Descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY) != Descriptor)
            std::_Exit(ExitFailure);
}

// A write to a closed pipe or past the file-size limit then fails with EPIPE
// or EFBIG, reported like a full disk, instead of killing the program with
// its temporary file left behind.
void IgnoreWriteSignals()
{
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

int Run(int Argc, char **Argv)
{
    const std::vector<std::string_view> Args(Argv + 1, Argv + Argc);
    const TMachine Machine = ThisMachine();
    const TParsedArguments Parsed = ParseArguments(Args, Machine);
    if (const auto *Error = std::get_if<TUsageError>(&Parsed)) {
        std::cerr << "paver-render: " << Error->Message << "; try 'paver-render --help'\n";
        return ExitUsage;
    }
    if (const auto *Request = std::get_if<TInfoRequest>(&Parsed)) {
        std::cout << (*Request == TInfoRequest::Help ? HelpText(Machine) : VersionText()) << std::flush;
        if (!std::cout)
            throw std::runtime_error("cannot write to standard output");
        return EXIT_SUCCESS;
    }
    RenderPavement(std::get<TRenderOptions>(Parsed));
    return EXIT_SUCCESS;
}

} // namespace

int main(int Argc, char **Argv)
{
    OpenStandardDescriptors();
    IgnoreWriteSignals();
    try {
        return Run(Argc, Argv);
    } catch (const std::bad_alloc &) {
        std::cerr << "paver-render: out of memory\n";
    } catch (const std::exception &Failure) {
        std::cerr << "paver-render: " << Failure.what() << '\n';
    } catch (...) {
        std::cerr << "paver-render: unexpected failure\n";
    }
    return ExitFailure;
}
