/*
 * Builds the message of TThreadStartFailure from the kind of thread, how many were asked for and
 * the system error, using the plural wording only when more than one thread was wanted.
 */
#include "platform/runtime/threadstartfailure.h"

#include <string>

namespace {

std::string FailureText(std::string_view Kind, int Threads, const std::system_error &Failure)
{
    // With Kind "worker" and Threads 4 the message begins "cannot start 4 worker threads (".
    if (Threads > 1)
        return "cannot start " + std::to_string(Threads) + " " + std::string(Kind) + " threads (" + Failure.code().message() +
            "): no memory for their stacks or no room under a limit on threads";
    return "cannot start a " + std::string(Kind) + " thread (" + Failure.code().message() +
        "): no memory for its stack or no room under a limit on threads";
}

} // namespace

TThreadStartFailure::TThreadStartFailure(std::string_view Kind, int Threads, const std::system_error &Failure)
    : std::runtime_error(FailureText(Kind, Threads, Failure)), FThreads(Threads)
{
}
