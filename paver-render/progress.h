#pragma once

#include "render/timeleft.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

// "[#####.....]  50%": Done of Total as a bar of Width marks and a percentage.
std::string ProgressBar(long long Done, long long Total, int Width);

// The bar for a terminal Columns wide (0 when it does not tell), 40 marks or
// as many as leave its last column free, so that the line never wraps, and
// TimeLeft after it; without TimeLeft where the bar would then have fewer
// than 10 marks, empty where even that would not fit.
std::string ProgressLine(long long Done, long long Total, int Columns, std::string_view TimeLeft = {});

// A progress bar on standard error for a long render on a terminal: it shows
// only when standard error is a terminal and the work has run for a second,
// is redrawn at most ten times a second, to the terminal's width at that
// moment, with the time left once there is an estimate, and is erased at the
// end.
class TProgress {
public:
    explicit TProgress(long long Total);
    TProgress(const TProgress &) = delete;
    TProgress &operator=(const TProgress &) = delete;
    ~TProgress();

    void Advance();

private:
    using TClock = std::chrono::steady_clock;

    long long FTotal;
    long long FDone = 0;
    bool FOnTerminal;
    bool FShown = false;
    TClock::time_point FStart = TClock::now();
    TClock::time_point FLastDrawn;
    TTimeLeft FTimeLeft;
};
