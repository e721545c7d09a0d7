#pragma once

#include <string>
#include <string_view>

// A control on a form, made by the widget set from its description and
// owned by the form. Every setter changes what is shown at once; events run
// on the window thread, through the application's handler guard.
class TControl {
public:
    TControl() = default;
    TControl(const TControl &) = delete;
    TControl &operator=(const TControl &) = delete;
    virtual ~TControl() = default;

    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool Enabled) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool Visible) = 0;
    // The tool tip; empty for none.
    virtual std::string Hint() const = 0;
    virtual void SetHint(std::string_view Hint) = 0;
    virtual bool Focused() const = 0;
    virtual void SetFocus() = 0;
};
