#pragma once

#include <stdexcept>
#include <string_view>
#include <system_error>

// Threads of a kind (say "worker") that could not all be started: what
// could not be had. Each program adds the advice in its own words (fewer
// threads only where more than one was asked for).
class TThreadStartFailure : public std::runtime_error {
public:
    TThreadStartFailure(std::string_view Kind, int Threads, const std::system_error &Failure);
    int Threads() const { return FThreads; }

private:
    int FThreads;
};
