/*
 * Reads and sets a check box's state, and calls OnChange when the user clicks it or when code
 * changes it.
 */
#include "platform/win32/win32checkbox.h"

#include "platform/forms/application.h"

bool TWin32CheckBox::Checked() const
{
    return SendMessageW(FWindow, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TWin32CheckBox::SetChecked(bool Checked)
{
    // Setting the state it already has calls no OnChange.
    if (Checked == this->Checked())
        return;
    // BM_SETCHECK tells the parent nothing: the change is told here.
    SendMessageW(FWindow, BM_SETCHECK, Checked ? BST_CHECKED : BST_UNCHECKED, 0);
    if (OnChange)
        Application->CallHandler(OnChange);
}

void TWin32CheckBox::Command(WORD Code)
{
    if (Code == BN_CLICKED && OnChange)
        Application->CallHandler(OnChange);
}
