#pragma once

#include "platform/forms/button.h"
#include "tests/testwidgetset/testcontrol.h"

#include <optional>

class TTestButton : public TTestControl<TButton> {
public:
    TTestButton(TTestFormPeer &Form, const TControlDescription &Description);

    std::string Caption() const override { return FCaption; }
    void SetCaption(std::string_view Caption) override { FCaption = Caption; }
    void SetSwatch(std::optional<TGraphicsColor> Color) override { FSwatch = Color; }
    // OnClick, then the modal result it is described with, when enabled.
    void Click() override;

    std::optional<TGraphicsColor> Swatch() const { return FSwatch; }

private:
    std::string FCaption;
    std::optional<TGraphicsColor> FSwatch;
};
