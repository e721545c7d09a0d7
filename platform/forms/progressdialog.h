#pragma once

#include <functional>
#include <string>
#include <string_view>

// A modal progress bar over its owner with a Cancel button, shown only once
// the work has lasted Delay milliseconds, so that short work never flashes
// it.
class TProgressDialog {
public:
    TProgressDialog() = default;
    TProgressDialog(const TProgressDialog &) = delete;
    TProgressDialog &operator=(const TProgressDialog &) = delete;
    virtual ~TProgressDialog() = default;

    // Starts the delay; Steps is the bar's end.
    virtual void Start(std::string_view Caption, std::string_view Text, int Steps, int Delay) = 0;
    virtual void SetText(std::string_view Text) = 0;
    virtual std::string Text() const = 0;
    virtual void SetPosition(int Step) = 0;
    // Hides it, and stops the delay that would show it.
    virtual void Finish() = 0;

    // When Cancel is pressed, or the dialog closed.
    std::function<void()> OnCancel;
};
