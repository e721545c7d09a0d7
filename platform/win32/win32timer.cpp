#include "platform/win32/win32timer.h"

#include "platform/forms/application.h"

// A new identifier is one past the largest live one, or 1 when none are live: with 1 and 3 live,
// the next is 4.
TWin32Timer::TWin32Timer(HWND MessageWindow, TLive &Live)
    : FWindow(MessageWindow), FLive(Live), FIdentifier(Live.empty() ? 1 : Live.rbegin()->first + 1)
{
    FLive.emplace(FIdentifier, this);
}

// Stops the timer and leaves the map, so a later WM_TIMER finds no timer.
TWin32Timer::~TWin32Timer()
{
    SetEnabled(false);
    FLive.erase(FIdentifier);
}

void TWin32Timer::SetInterval(int Milliseconds)
{
    FInterval = Milliseconds;
    if (FEnabled)
        SetTimer(FWindow, FIdentifier, static_cast<UINT>(FInterval), nullptr);
}

void TWin32Timer::SetEnabled(bool Enabled)
{
    FEnabled = Enabled;
    if (Enabled)
        SetTimer(FWindow, FIdentifier, static_cast<UINT>(FInterval), nullptr);
    else
        KillTimer(FWindow, FIdentifier);
}

void TWin32Timer::Elapsed()
{
    // A WM_TIMER already queued when the timer was disabled is dropped here.
    if (FEnabled && OnTimer)
        Application->CallHandler(OnTimer);
}
