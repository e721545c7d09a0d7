#pragma once

#include "platform/forms/menuitem.h"
#include "platform/win32/win32api.h"

// An item of a form's context menu, by its command identifier.
class TWin32MenuItem final : public TMenuItem {
public:
    TWin32MenuItem(HMENU Menu, UINT Command) : FMenu(Menu), FCommand(Command) {}

    bool Enabled() const override;
    void SetEnabled(bool Enabled) override;
    void Click() override;

private:
    HMENU FMenu;
    UINT FCommand;
};
