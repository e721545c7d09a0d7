#pragma once

#include "platform/forms/formpeer.h"
#include "platform/win32/win32api.h"
#include "platform/win32/win32tooltip.h"

#include <memory>
#include <vector>

class TForm;
class TWin32Child;
class TWin32MenuItem;
class TWin32WidgetSet;

// A form's top-level window of the widget set's own class, its controls
// placed in pixels × DPI / 96, its context menu and the accelerator table
// of the menu's and the buttons' keys. The controls are made in the Tab
// order, a label just before the control its mnemonic focuses, as the
// dialog manager takes both from the order of the windows.
class TWin32FormPeer final : public TFormPeer {
public:
    TWin32FormPeer(TWin32WidgetSet &WidgetSet, TForm &Form, const TFormDescription &Description);
    ~TWin32FormPeer() override;

    static void Register();
    // The peer of a window of that class; null for any other window.
    static TWin32FormPeer *OfWindow(HWND Window);

    HWND Handle() const { return FWindow; }
    // The form's keys: whether Message was an accelerator's.
    bool TranslateKeys(MSG &Message);

    TControl *FindControl(std::string_view Name) override;
    TMenuItem *FindMenuItem(std::string_view Name) override;
    bool Visible() const override;
    void SetVisible(bool Visible) override;
    void BringToFront() override;
    std::string Caption() const override;
    void Invalidate() override;
    TModalResult ShowModal() override;
    void EndModal(TModalResult Result) override;

private:
    struct TMadeControl {
        std::string_view Name;
        int Identifier;
        std::unique_ptr<TControl> Control;
        TWin32Child *Child;
        HWND Companion; // a spin edit's up-down control
    };
    struct TMadeItem {
        std::string_view Name;
        int Identifier;
        std::unique_ptr<TWin32MenuItem> Item;
    };

    static LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
    LRESULT Respond(UINT Message, WPARAM WParam, LPARAM LParam);
    void MakeControl(const TControlDescription &Described, int Identifier);
    void MakeMenu(const TFormDescription &Description);
    void MakeAccelerators(const TFormDescription &Description);
    int Scaled(int Pixels) const;
    void Paint(HDC Device);
    void Command(WORD Identifier, WORD Code, HWND From);
    void OpenContextMenu(LPARAM At);

    TWin32WidgetSet &FWidgetSet;
    TForm &FForm;
    HWND FWindow = nullptr;
    std::unique_ptr<TWin32ToolTip> FToolTip;
    std::vector<TMadeControl> FControls;
    HMENU FMenu = nullptr;
    std::vector<TMadeItem> FItems;
    HACCEL FAccelerators = nullptr;
    int FDefaultButton = 0;
    HWND FLastFocus = nullptr;
    bool FInModalLoop = false;
    bool FModalEnded = false;
    TModalResult FModalResult = TModalResult::None;
};
