#pragma once

#include "platform/forms/application.h"
#include "platform/forms/timer.h"

// A timer that fires when the test says its interval is up.
class TTestTimer : public TTimer {
public:
    void SetInterval(int Milliseconds) override { FInterval = Milliseconds; }
    void SetEnabled(bool Enabled) override { FEnabled = Enabled; }
    bool Enabled() const override { return FEnabled; }

    int Interval() const { return FInterval; }
    void Elapse()
    {
        if (FEnabled && OnTimer)
            Application->CallHandler(OnTimer);
    }

private:
    int FInterval = 1000;
    bool FEnabled = false;
};
