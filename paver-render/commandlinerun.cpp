/*
 * Runs paver-render on a list of arguments and returns its exit status. Run parses them, then
 * prints a usage error, the help or the version, or renders the request. RunCommandLine wraps Run
 * and turns any exception into one line on standard error and ExitFailure.
 */
#include "paver-render/commandlinerun.h"

#include "paver-render/arguments.h"
#include "paver-render/commandlinerender.h"
#include "paver-render/exitstatus.h"
#include "platform/runtime/threadstartfailure.h"
#include "render/machine.h"

#include <exception>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string_view>

namespace {

int Run(const std::vector<std::string> &Arguments, const TCommandLineHooks &Hooks)
{
    const std::vector<std::string_view> Args(Arguments.begin(), Arguments.end());
    const TMachine Machine = ThisMachine();
    const TParsedArguments Parsed = ParseArguments(Args, Machine);
    // A usage error is reported with a pointer to --help and gives ExitUsage.
    if (const auto *Error = std::get_if<TUsageError>(&Parsed)) {
        std::cerr << "paver-render: " << Error->Message << "; try 'paver-render --help'\n";
        return ExitUsage;
    }
    if (const auto *Request = std::get_if<TInfoRequest>(&Parsed)) {
        std::cout << (*Request == TInfoRequest::Help ? HelpText(Machine) : VersionText()) << std::flush;
        // A failed write of the help or version is thrown rather than reported as success.
        if (!std::cout)
            throw std::runtime_error("cannot write to standard output");
        return ExitDone;
    }
    // The other two alternatives have returned above, so std::get here finds the request.
    RenderFromCommandLine(std::get<TRenderRequest>(Parsed), Hooks.Progress, Hooks.Cancel);
    return ExitDone;
}

} // namespace

int RunCommandLine(const std::vector<std::string> &Arguments, const TCommandLineHooks &Hooks)
{
    // std::bad_alloc derives from std::exception, so its handler must come before the
    // std::exception one to give its own message.
    try {
        return Run(Arguments, Hooks);
    } catch (const TThreadStartFailure &Failure) {
        // Fewer threads are suggested only where more than one was asked for.
        std::cerr << "paver-render: " << Failure.what() << (Failure.Threads() > 1 ? "; try fewer with --threads, or a higher limit\n" : "; try a higher limit\n");
    } catch (const std::bad_alloc &) {
        std::cerr << "paver-render: out of memory (the machine's, or under a memory limit); try a smaller image, or a higher limit\n";
    } catch (const std::exception &Failure) {
        std::cerr << "paver-render: " << Failure.what() << '\n';
    } catch (...) {
        std::cerr << "paver-render: unexpected failure\n";
    }
    return ExitFailure;
}
