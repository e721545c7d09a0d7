#pragma once

#include "platform/forms/timer.h"
#include "platform/win32/win32api.h"

#include <map>

// A SetTimer timer of the widget set's message window, which finds it among
// the live ones by its identifier when WM_TIMER comes.
class TWin32Timer final : public TTimer {
public:
    using TLive = std::map<UINT_PTR, TWin32Timer *>;

    TWin32Timer(HWND MessageWindow, TLive &Live);
    ~TWin32Timer() override;

    void SetInterval(int Milliseconds) override;
    void SetEnabled(bool Enabled) override;
    bool Enabled() const override { return FEnabled; }

    void Elapsed();

private:
    HWND FWindow;
    TLive &FLive;
    UINT_PTR FIdentifier;
    int FInterval = 1000;
    bool FEnabled = false;
};
