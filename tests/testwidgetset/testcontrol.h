#pragma once

#include "platform/forms/application.h"
#include "platform/forms/formdescription.h"

#include <functional>
#include <string>
#include <string_view>

class TTestFormPeer;

// What every control of the tests' widget set keeps: its description and
// form, and the state the interface reads and sets, all in memory.
template <class TKind>
class TTestControl : public TKind {
public:
    TTestControl(TTestFormPeer &Form, const TControlDescription &Description)
        : FForm(Form), FDescription(Description), FHint(Description.Hint)
    {
    }

    bool Enabled() const override { return FEnabled; }
    void SetEnabled(bool Enabled) override { FEnabled = Enabled; }
    bool Visible() const override { return FVisible; }
    void SetVisible(bool Visible) override { FVisible = Visible; }
    std::string Hint() const override { return FHint; }
    void SetHint(std::string_view Hint) override { FHint = Hint; }
    bool Focused() const override;
    void SetFocus() override;

    const TControlDescription &Description() const { return FDescription; }
    TTestFormPeer &Form() const { return FForm; }
    // Whether the user can reach it: shown and enabled.
    bool Usable() const { return FEnabled && FVisible; }

protected:
    // Runs a handler as the widget set runs every event: through the
    // application's guard.
    static void Fire(const std::function<void()> &Handler)
    {
        if (Handler)
            Application->CallHandler(Handler);
    }

private:
    TTestFormPeer &FForm;
    const TControlDescription &FDescription;
    bool FEnabled = true;
    bool FVisible = true;
    std::string FHint;
};

#include "tests/testwidgetset/testformpeer.h"

template <class TKind>
bool TTestControl<TKind>::Focused() const
{
    return FForm.FocusedControl() == this;
}

template <class TKind>
void TTestControl<TKind>::SetFocus()
{
    FForm.SetFocusedControl(this);
}
