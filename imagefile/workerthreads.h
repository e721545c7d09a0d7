#pragma once

#include <stdexcept>
#include <string_view>
#include <system_error>

// How many worker threads to start for work that keeps a processor busy:
// those asked for, but no more than the machine has cores, as more would
// only wait for one and hold their memory meanwhile.
int UsableThreads(int Asked);

// The error for Threads threads of a kind (say "worker") that could not all
// be started: what could not be had, and the advice that can help, fewer
// threads only where more than one was asked for.
std::runtime_error ThreadStartFailure(std::string_view Kind, int Threads, const std::system_error &Failure);
