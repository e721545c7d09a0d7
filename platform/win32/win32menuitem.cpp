/*
 * Enables, disables and clicks one context menu item by its command identifier; a click runs
 * OnClick only while the item is enabled.
 */
#include "platform/win32/win32menuitem.h"

#include "platform/forms/application.h"

bool TWin32MenuItem::Enabled() const
{
    return !(GetMenuState(FMenu, FCommand, MF_BYCOMMAND) & (MF_DISABLED | MF_GRAYED));
}

void TWin32MenuItem::SetEnabled(bool Enabled)
{
    EnableMenuItem(FMenu, FCommand, MF_BYCOMMAND | (Enabled ? MF_ENABLED : MF_GRAYED));
}

void TWin32MenuItem::Click()
{
    if (Enabled() && OnClick)
        Application->CallHandler(OnClick);
}
