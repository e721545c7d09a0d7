/*
 * A context menu item kept in memory: Click runs OnClick through the application's CallHandler
 * only when the item is enabled and has a handler. It refers to its description, which must
 * outlive it.
 */
#pragma once

#include "platform/forms/application.h"
#include "platform/forms/formdescription.h"
#include "platform/forms/menuitem.h"

class TTestMenuItem : public TMenuItem {
public:
    explicit TTestMenuItem(const TMenuItemDescription &Description) : FDescription(Description) {}

    bool Enabled() const override { return FEnabled; }
    void SetEnabled(bool Enabled) override { FEnabled = Enabled; }
    void Click() override
    {
        if (FEnabled && OnClick)
            Application->CallHandler(OnClick);
    }

    const TMenuItemDescription &Description() const { return FDescription; }

private:
    const TMenuItemDescription &FDescription;
    bool FEnabled = true;
};
