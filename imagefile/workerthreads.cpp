/*
 * Fits worker thread counts to the machine and words the error for threads that could not start.
 */
#include "imagefile/workerthreads.h"

#include <algorithm>
#include <string>
#include <thread>

int UsableThreads(int Asked)
{
    // Zero where the machine does not tell.
    const int Cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    // For example, 16 asked for on 8 cores gives 8, and zero or fewer gives 1.
    return std::clamp(Asked, 1, Cores);
}

std::runtime_error ThreadStartFailure(std::string_view Kind, int Threads, const std::system_error &Failure)
{
    // Advice to use fewer threads through --threads is given only when more than one was asked
    // for.
    if (Threads > 1)
        return std::runtime_error("cannot start " + std::to_string(Threads) + " " + std::string(Kind) + " threads (" +
            Failure.code().message() + "): no memory for their stacks or no room under a limit on threads; try fewer with --threads, "
            "or a higher limit");
    return std::runtime_error("cannot start a " + std::string(Kind) + " thread (" + Failure.code().message() +
        "): no memory for its stack or no room under a limit on threads; try a higher limit");
}
