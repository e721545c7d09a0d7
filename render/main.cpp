// paver-render: renders a random pavement to a PNG or PPM file.

#include "render/arguments.h"
#include "render/renderpavement.h"

#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

TMachine ThisMachine()
{
    const long Pages = sysconf(_SC_PHYS_PAGES);
    const long PageSize = sysconf(_SC_PAGESIZE);
    return {static_cast<int>(std::thread::hardware_concurrency()),
        Pages > 0 && PageSize > 0 ? std::uint64_t(Pages) * std::uint64_t(PageSize) : UINT64_MAX};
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
