#pragma once

#include <functional>

// Runs OnTimer on the window thread every Interval milliseconds while
// enabled.
class TTimer {
public:
    TTimer() = default;
    TTimer(const TTimer &) = delete;
    TTimer &operator=(const TTimer &) = delete;
    virtual ~TTimer() = default;

    virtual void SetInterval(int Milliseconds) = 0;
    virtual void SetEnabled(bool Enabled) = 0;
    virtual bool Enabled() const = 0;

    std::function<void()> OnTimer;
};
