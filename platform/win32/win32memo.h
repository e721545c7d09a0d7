#pragma once

#include "platform/forms/memo.h"
#include "platform/win32/win32control.h"

// A multi-line EDIT; Tab moves the focus out of it unless it wants tabs.
class TWin32Memo final : public TWin32Control<TMemo> {
public:
    TWin32Memo(HWND Window, TWin32ToolTip &ToolTip, bool WantTabs);
    ~TWin32Memo() override;

    void AddLine(std::string_view Line) override;
    std::vector<std::string> Lines() const override;

private:
    static LRESULT CALLBACK WithoutTab(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR, DWORD_PTR);

    bool FWantTabs;
};
