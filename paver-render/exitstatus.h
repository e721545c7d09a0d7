#pragma once

#include <string>

// How paver-render ends; the manual page explains each.
inline constexpr int ExitDone = 0;
inline constexpr int ExitFailure = 1; // an output could not be written
inline constexpr int ExitUsage = 2;   // bad arguments

// "0 done, 1 the output could not be written, 2 bad arguments", for --help.
inline std::string ExitStatusSummary()
{
    return std::to_string(ExitDone) + " done, " + std::to_string(ExitFailure) + " the output could not be written, " +
        std::to_string(ExitUsage) + " bad arguments";
}
