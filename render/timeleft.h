#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

// The time a long render will still take, by its pace since it started,
// for its progress bar on a terminal and its progress dialog. The clock is
// given, so that the estimate can be followed without waiting.
class TTimeLeft {
public:
    using TClock = std::chrono::steady_clock;
    using TNow = std::function<TClock::time_point()>;

    // The render starts now.
    explicit TTimeLeft(TNow Now = TClock::now);

    // None in the first seconds, whose pace says little, before any work is
    // done and once all of it is.
    std::optional<std::chrono::seconds> Left(long long Done, long long Total) const;

private:
    TNow FNow;
    TClock::time_point FStart;
};

// "about 3 minutes left", "under a minute left", "about 2 h 5 min left".
std::string TimeLeftText(std::chrono::seconds Left);
