#pragma once

#include <functional>

// An item of a form's context menu; its keys work while its form is active.
class TMenuItem {
public:
    TMenuItem() = default;
    TMenuItem(const TMenuItem &) = delete;
    TMenuItem &operator=(const TMenuItem &) = delete;
    virtual ~TMenuItem() = default;

    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool Enabled) = 0;
    // Runs the OnClick handler, as the menu or its keys do, when enabled.
    virtual void Click() = 0;

    std::function<void()> OnClick;
};
