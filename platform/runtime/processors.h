#pragma once

#include <algorithm>

// The processors this process may run on, as the system tells it: its CPU
// affinity (on Windows in every processor group it may use), or all the
// machine's where that is unknown; at least 1. The one count of cores that
// the default thread count and the threads started go by.
int UsableProcessors();

// How many threads to start for work that keeps a processor busy: those
// asked for, but no more than the processors it may use, as more would only
// wait for one and hold their memory meanwhile.
inline int UsableThreads(int Asked)
{
    return std::clamp(Asked, 1, UsableProcessors());
}
