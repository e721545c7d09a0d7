/*
 * Makes one form's top-level window from its description and runs it. The window class's procedure
 * finds the peer through the window's user data. Controls are created in Tab order with
 * identifiers from 100, the context menu's items get identifiers from 1000, and an accelerator
 * table holds their short cuts. Respond routes WM_COMMAND and WM_NOTIFY to the control or menu
 * item they come from. ShowModal disables the thread's other windows and runs the widget set's
 * loop until EndModal sets FModalEnded. Register must run before any peer is made, or
 * CreateWindowExW fails and the constructor throws.
 */
#include "platform/win32/win32formpeer.h"

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/runtime/windowstext.h"
#include "platform/win32/win32button.h"
#include "platform/win32/win32canvas.h"
#include "platform/win32/win32checkbox.h"
#include "platform/win32/win32combobox.h"
#include "platform/win32/win32edit.h"
#include "platform/win32/win32floatspinedit.h"
#include "platform/win32/win32label.h"
#include "platform/win32/win32memo.h"
#include "platform/win32/win32menuitem.h"
#include "platform/win32/win32paintbox.h"
#include "platform/win32/win32spinedit.h"
#include "platform/win32/win32text.h"
#include "platform/win32/win32widgetset.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Also lets OfWindow tell the form's own windows from any other.
constexpr wchar_t FormClass[] = L"PaverForm";
// Identifiers of the controls and of the menu's commands, apart from IDOK
// and IDCANCEL, which the dialog manager sends for Enter and Escape.
constexpr int FirstControl = 100, FirstMenuItem = 1000;
// A caption with a system menu and a minimise box, but no sizing border and no maximise box;
// WS_EX_CONTROLPARENT lets Tab move into child windows that hold controls.
constexpr DWORD FormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, FormExStyle = WS_EX_CONTROLPARENT;

// The controls in the order of their windows: the Tab order, each label
// with a FocusControl just before that control, the others after.
std::vector<const TControlDescription *> CreationOrder(std::span<const TControlDescription> Controls)
{
    // A control with a negative TabOrder is no Tab stop and is placed only later.
    std::vector<const TControlDescription *> Tabbed, Order;
    for (const TControlDescription &Control : Controls)
        if (Control.TabOrder >= 0)
            Tabbed.push_back(&Control);
    // stable_sort keeps controls with equal TabOrder in their described order.
    std::stable_sort(Tabbed.begin(), Tabbed.end(), [](auto *A, auto *B) { return A->TabOrder < B->TabOrder; });
    for (const TControlDescription *Control : Tabbed) {
        // Each untabbed label whose FocusControl names this control goes just before it.
        for (const TControlDescription &Label : Controls)
            if (Label.TabOrder < 0 && Label.FocusControl == Control->Name)
                Order.push_back(&Label);
        Order.push_back(Control);
    }
    // Whatever is still unplaced follows in described order: with tab orders 2 and 0 and a label L
    // for the 0, the order is L, the 0, the 2, then the rest.
    for (const TControlDescription &Control : Controls)
        if (std::find(Order.begin(), Order.end(), &Control) == Order.end())
            Order.push_back(&Control);
    return Order;
}

std::wstring MenuText(const TMenuItemDescription &Item)
{
    // A tab separates the caption from the short cut's text, which the menu shows in its own
    // column.
    std::string Text(Item.Caption);
    switch (Item.ShortCut.Standard) {
    case TShortCut::None:
        break;
    case TShortCut::Copy:
        Text += "\tCtrl+C";
        break;
    case TShortCut::Save:
        Text += "\tCtrl+S";
        break;
    case TShortCut::CtrlLetter:
        // With Letter 'k' and Shift this appends "\tCtrl+Shift+k", the letter as given.
        Text += std::string("\tCtrl+") + (Item.ShortCut.Shift ? "Shift+" : "") + Item.ShortCut.Letter;
        break;
    }
    return WideOf(Text);
}

// The accelerators of a short cut: Windows' own Copy and Save are Ctrl with
// C or S, Copy also Ctrl+Insert.
void AddKeys(std::vector<ACCEL> &Keys, const TShortCut &ShortCut, int Command)
{
    // Every entry is a virtual key with Ctrl plus any extra modifiers, and sends Command as a
    // WM_COMMAND.
    const auto Add = [&](BYTE Modifiers, WORD Key) { Keys.push_back({static_cast<BYTE>(FVIRTKEY | FCONTROL | Modifiers), Key, static_cast<WORD>(Command)}); };
    switch (ShortCut.Standard) {
    case TShortCut::None:
        break;
    case TShortCut::Copy:
        Add(0, 'C');
        Add(0, VK_INSERT);
        break;
    case TShortCut::Save:
        Add(0, 'S');
        break;
    case TShortCut::CtrlLetter:
        // A letter's virtual-key code is its upper-case character code, so 'k' becomes 'K'.
        Add(ShortCut.Shift ? FSHIFT : 0, static_cast<WORD>(std::toupper(static_cast<unsigned char>(ShortCut.Letter))));
        break;
    }
}

} // namespace

void TWin32FormPeer::Register()
{
    WNDCLASSEXW Class{};
    Class.cbSize = sizeof Class;
    Class.lpfnWndProc = WindowProc;
    Class.hInstance = GetModuleHandleW(nullptr);
    Class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    Class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    // The program's icon, where its resources have one (packaging/windows/paver.rc.in).
    Class.hIcon = LoadIconW(Class.hInstance, L"IDI_ICON1");
    Class.lpszClassName = FormClass;
    RegisterClassExW(&Class);
}

// The class name is checked before the user data is read, so a null window or one of any other
// class gives nullptr.
TWin32FormPeer *TWin32FormPeer::OfWindow(HWND Window)
{
    wchar_t Name[16];
    if (!Window || !GetClassNameW(Window, Name, 16) || std::wstring_view(Name) != FormClass)
        return nullptr;
    // Null before the constructor stores the peer and after the destructor clears it.
    return reinterpret_cast<TWin32FormPeer *>(GetWindowLongPtrW(Window, GWLP_USERDATA));
}

TWin32FormPeer::TWin32FormPeer(TWin32WidgetSet &WidgetSet, TForm &Form, const TFormDescription &Description)
    : FWidgetSet(WidgetSet), FForm(Form)
{
    // The described client size is scaled, then AdjustWindowRectEx grows it to the outer size for
    // this style, so the client area comes out at the described size.
    RECT Frame{0, 0, Scaled(Description.ClientWidth), Scaled(Description.ClientHeight)};
    AdjustWindowRectEx(&Frame, FormStyle, FALSE, FormExStyle);
    FWindow = CreateWindowExW(FormExStyle, FormClass, WideOf(Description.Caption).c_str(), FormStyle, Scaled(Description.Left),
        Scaled(Description.Top), Frame.right - Frame.left, Frame.bottom - Frame.top, nullptr, nullptr, GetModuleHandleW(nullptr),
        nullptr);
    // A failure throws with the system's words for GetLastError.
    if (!FWindow)
        throw std::runtime_error("cannot make the window " + std::string(Description.Name) + ": " + SystemMessage(GetLastError()));
    // Messages sent during CreateWindowExW find no user data and go to DefWindowProcW; from here
    // on WindowProc hands them to this peer.
    SetWindowLongPtrW(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // The tool tip is made before the controls, because each control keeps a reference to it.
    FToolTip = std::make_unique<TWin32ToolTip>(FWindow);
    // Identifiers count up from FirstControl in creation order; a default or cancel button takes
    // IDOK or IDCANCEL instead, but the count still moves on.
    int Identifier = FirstControl;
    for (const TControlDescription *Described : CreationOrder(Description.Controls))
        MakeControl(*Described, Identifier++);
    // The menu is made first, because the accelerators look up its items' identifiers in FItems.
    MakeMenu(Description);
    MakeAccelerators(Description);
}

TWin32FormPeer::~TWin32FormPeer()
{
    // The order matters: the controls, which refer to the tool tip, go before it; the user data is
    // cleared so that messages sent while the window is destroyed reach DefWindowProcW; the popup
    // menu is never attached to the window, so it is destroyed on its own.
    if (FAccelerators)
        DestroyAcceleratorTable(FAccelerators);
    FControls.clear();
    FToolTip.reset();
    SetWindowLongPtrW(FWindow, GWLP_USERDATA, 0);
    DestroyWindow(FWindow);
    if (FMenu)
        DestroyMenu(FMenu);
}

int TWin32FormPeer::Scaled(int Pixels) const
{
    // 100 pixels at scale 1.25 give 125.
    return static_cast<int>(std::lround(Pixels * FWidgetSet.Scale()));
}

void TWin32FormPeer::MakeControl(const TControlDescription &Described, int Identifier)
{
    const HINSTANCE Instance = GetModuleHandleW(nullptr);
    // Enter reaches the dialog manager's default button as IDOK, and Escape comes as IDCANCEL, so
    // these buttons take those identifiers.
    if (Described.Kind == TControlKind::Button && Described.Default)
        Identifier = FDefaultButton = IDOK;
    if (Described.Kind == TControlKind::Button && Described.Cancel)
        Identifier = IDCANCEL;
    const int Left = Scaled(Described.Left), Top = Scaled(Described.Top), Width = Scaled(Described.Width),
              Height = Scaled(Described.Height);
    const DWORD TabStop = Described.TabOrder >= 0 ? WS_TABSTOP : 0;
    // Every control window is a visible child of the form, given the widget set's font;
    // MadeHeight, where given, replaces the described height.
    const auto Make = [&](DWORD ExStyle, const wchar_t *Class, DWORD Style, int MadeHeight = -1) {
        const HWND Window = CreateWindowExW(ExStyle, Class, WideOf(Described.Caption).c_str(), WS_CHILD | WS_VISIBLE | TabStop | Style,
            Left, Top, Width, MadeHeight < 0 ? Height : MadeHeight, FWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(Identifier)),
            Instance, nullptr);
        if (!Window)
            throw std::runtime_error("cannot make the control " + std::string(Described.Name) + ": " + SystemMessage(GetLastError()));
        // FALSE: the new window is not redrawn now.
        SendMessageW(Window, WM_SETFONT, reinterpret_cast<WPARAM>(FWidgetSet.Font()), FALSE);
        return Window;
    };
    const auto NumberRange = [&] {
        return TWin32NumberBox::TRange{Described.MinValue, Described.MaxValue, Described.Increment, Described.DecimalPlaces,
            std::string(Described.Suffix)};
    };
    const auto MakeUpDown = [&](HWND Edit) {
        const HWND UpDown = CreateWindowExW(0, UPDOWN_CLASSW, nullptr,
            WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0, 0, 0, 0, FWindow, nullptr, Instance, nullptr);
        // The up-down attaches to its buddy edit; UDS_ALIGNRIGHT places it at the edit's right
        // edge and UDS_ARROWKEYS lets the arrow keys in the edit step it.
        SendMessageW(UpDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(Edit), 0);
        // A position far from both ends, so that either arrow always steps.
        SendMessageW(UpDown, UDM_SETRANGE32, static_cast<WPARAM>(-0x7FFFFFFF), 0x7FFFFFFF);
        // Position 0 lies in the middle of that range.
        SendMessageW(UpDown, UDM_SETPOS32, 0, 0);
        return UpDown;
    };

    // Made starts with no control; each case fills Control and Child through Keep, and the spin
    // edits also fill Companion.
    TMadeControl Made{Described.Name, Identifier, nullptr, nullptr, nullptr};
    const auto Keep = [&](auto Control) {
        // Child is read before the pointer is moved, and points to the same object's TWin32Child
        // side.
        Made.Child = Control.get();
        Made.Control = std::move(Control);
    };
    switch (Described.Kind) {
    case TControlKind::Button:
        // The button keeps a reference to the form so that it can set its modal result.
        Keep(std::make_unique<TWin32Button>(Make(0, L"BUTTON", Described.Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), *FToolTip, FForm,
            Described.ModalResult));
        break;
    case TControlKind::Label:
        // Without word wrap, a label's text too long for it ends with an ellipsis.
        Keep(std::make_unique<TWin32Label>(Make(0, L"STATIC", Described.WordWrap ? SS_LEFT : SS_LEFT | SS_ENDELLIPSIS), *FToolTip,
            Described.AutoSize));
        break;
    case TControlKind::Memo: {
        // Without word wrap, the memo scrolls sideways; with scroll bars it always has a vertical
        // one, and a horizontal one only without wrap.
        DWORD Style = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        if (!Described.WordWrap)
            Style |= ES_AUTOHSCROLL;
        if (Described.ScrollBars)
            Style |= WS_VSCROLL | (Described.WordWrap ? 0 : WS_HSCROLL);
        Keep(std::make_unique<TWin32Memo>(Make(WS_EX_CLIENTEDGE, L"EDIT", Style), *FToolTip, Described.WantTabs));
        break;
    }
    case TControlKind::CheckBox: {
        const HWND Window = Make(0, L"BUTTON", BS_AUTOCHECKBOX);
        SendMessageW(Window, BM_SETCHECK, Described.Checked ? BST_CHECKED : BST_UNCHECKED, 0);
        Keep(std::make_unique<TWin32CheckBox>(Window, *FToolTip));
        break;
    }
    // 5 items add 5 × 20 scaled pixels of list; 12 or more add the same as 12, and the list
    // scrolls.
    case TControlKind::ComboBox: {
        // A combo box's height is that of its list dropped down.
        const HWND Window = Make(0, L"COMBOBOX",
            WS_VSCROLL | (Described.Editable ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST),
            Height + Scaled(20) * static_cast<int>(std::min<std::size_t>(Described.Items.size(), 12)));
        for (std::string_view Item : Described.Items)
            SendMessageW(Window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideOf(Item).c_str()));
        // The first item starts selected; with no items, nothing is selected.
        if (!Described.Items.empty())
            SendMessageW(Window, CB_SETCURSEL, 0, 0);
        // MinValue and MaxValue are cut to int for the editable range.
        Keep(std::make_unique<TWin32ComboBox>(Window, *FToolTip, Described.Editable, static_cast<int>(Described.MinValue),
            static_cast<int>(Described.MaxValue)));
        break;
    }
    case TControlKind::SpinEdit: {
        const HWND Edit = Make(WS_EX_CLIENTEDGE, L"EDIT", ES_AUTOHSCROLL);
        // As the companion, the up-down is enabled and hidden with its edit, and its notifications
        // find this control.
        Made.Companion = MakeUpDown(Edit);
        Keep(std::make_unique<TWin32SpinEdit>(Edit, Made.Companion, *FToolTip, NumberRange()));
        break;
    }
    case TControlKind::FloatSpinEdit: {
        const HWND Edit = Make(WS_EX_CLIENTEDGE, L"EDIT", ES_AUTOHSCROLL);
        Made.Companion = MakeUpDown(Edit);
        Keep(std::make_unique<TWin32FloatSpinEdit>(Edit, Made.Companion, *FToolTip, NumberRange()));
        break;
    }
    case TControlKind::Edit:
        Keep(std::make_unique<TWin32Edit>(Make(WS_EX_CLIENTEDGE, L"EDIT", ES_AUTOHSCROLL), *FToolTip));
        break;
    case TControlKind::PaintBox:
        Keep(std::make_unique<TWin32PaintBox>(Make(0, TWin32PaintBox::Register(), 0), *FToolTip, FWidgetSet.Scale()));
        break;
    }
    // The hint is set after the control is made, through the control, so it reaches the shared
    // tool tip.
    Made.Control->SetHint(Described.Hint);
    FControls.push_back(std::move(Made));
}

void TWin32FormPeer::MakeMenu(const TFormDescription &Description)
{
    // A form with no context menu keeps FMenu null, and OpenContextMenu then does nothing.
    if (Description.ContextMenu.empty())
        return;
    FMenu = CreatePopupMenu();
    int Identifier = FirstMenuItem;
    for (const TMenuItemDescription &Item : Description.ContextMenu) {
        // Item identifiers count up from FirstMenuItem in described order.
        AppendMenuW(FMenu, MF_STRING, static_cast<UINT_PTR>(Identifier), MenuText(Item).c_str());
        FItems.push_back({Item.Name, Identifier, std::make_unique<TWin32MenuItem>(FMenu, static_cast<UINT>(Identifier))});
        ++Identifier;
    }
}

void TWin32FormPeer::MakeAccelerators(const TFormDescription &Description)
{
    std::vector<ACCEL> Keys;
    // Each made item and button gets the short cut of the description with its name; a button's
    // keys send its own identifier, so in Command they arrive without a window and are passed on
    // as code 1.
    for (const TMadeItem &Item : FItems)
        for (const TMenuItemDescription &Described : Description.ContextMenu)
            if (Described.Name == Item.Name)
                AddKeys(Keys, Described.ShortCut, Item.Identifier);
    for (const TMadeControl &Control : FControls)
        for (const TControlDescription &Described : Description.Controls)
            if (Described.Name == Control.Name && Described.Kind == TControlKind::Button)
                AddKeys(Keys, Described.ShortCut, Control.Identifier);
    // With no short cuts there is no table, and TranslateKeys returns false for every message.
    if (!Keys.empty())
        FAccelerators = CreateAcceleratorTableW(Keys.data(), static_cast<int>(Keys.size()));
}

bool TWin32FormPeer::TranslateKeys(MSG &Message)
{
    // True when the message was one of the table's keys and has been sent as a WM_COMMAND, so the
    // caller must not dispatch it as well.
    return FAccelerators && TranslateAcceleratorW(FWindow, FAccelerators, &Message);
}

TControl *TWin32FormPeer::FindControl(std::string_view Name)
{
    // Returns the first control with that name, or nullptr when there is none.
    for (const TMadeControl &Made : FControls)
        if (Made.Name == Name)
            return Made.Control.get();
    return nullptr;
}

TMenuItem *TWin32FormPeer::FindMenuItem(std::string_view Name)
{
    for (const TMadeItem &Made : FItems)
        if (Made.Name == Name)
            return Made.Item.get();
    return nullptr;
}

bool TWin32FormPeer::Visible() const
{
    return IsWindowVisible(FWindow);
}

void TWin32FormPeer::SetVisible(bool Visible)
{
    ShowWindow(FWindow, Visible ? SW_SHOW : SW_HIDE);
}

// Shows the window, raises it to the top of the order, then asks for the foreground and
// activation.
void TWin32FormPeer::BringToFront()
{
    ShowWindow(FWindow, SW_SHOW);
    SetWindowPos(FWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(FWindow);
    SetActiveWindow(FWindow);
}

std::string TWin32FormPeer::Caption() const
{
    return Utf8WindowText(FWindow);
}

// TRUE has the class's background brush erase the whole client area before WM_PAINT.
void TWin32FormPeer::Invalidate()
{
    InvalidateRect(FWindow, nullptr, TRUE);
}

TModalResult TWin32FormPeer::ShowModal()
{
    // Every other window of the program is disabled while the dialog runs,
    // and the dialog stays above the one that was active.
    const HWND Owner = GetActiveWindow();
    // Only windows that are visible and enabled now are listed, and only these are enabled again
    // afterwards, so a window that was already disabled stays disabled.
    std::vector<HWND> Disabled;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND Window, LPARAM Into) {
            auto &List = *reinterpret_cast<std::vector<HWND> *>(Into);
            if (IsWindowVisible(Window) && IsWindowEnabled(Window))
                List.push_back(Window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&Disabled));
    // The dialog itself stays enabled.
    std::erase(Disabled, FWindow);
    for (HWND Window : Disabled)
        EnableWindow(Window, FALSE);
    // Owned by the window that was active, the dialog stays above it.
    if (Owner && Owner != FWindow)
        SetWindowLongPtrW(FWindow, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(Owner));

    // The result is Cancel unless EndModal sets another.
    FInModalLoop = true;
    FModalEnded = false;
    FModalResult = TModalResult::Cancel;
    BringToFront();
    // Returns once EndModal has set FModalEnded.
    FWidgetSet.RunUntil(FModalEnded);
    FInModalLoop = false;

    // The others are enabled before the dialog hides, so that the owner,
    // not another program, becomes active again.
    for (HWND Window : Disabled)
        EnableWindow(Window, TRUE);
    ShowWindow(FWindow, SW_HIDE);
    // The owner link is removed, so a later show starts without an owner.
    SetWindowLongPtrW(FWindow, GWLP_HWNDPARENT, 0);
    // IsWindow: the owner may have been destroyed while the dialog ran.
    if (Owner && Owner != FWindow && IsWindow(Owner))
        SetActiveWindow(Owner);
    return FModalResult;
}

void TWin32FormPeer::EndModal(TModalResult Result)
{
    // Outside a modal loop, ending the form only hides it.
    if (!FInModalLoop) {
        SetVisible(false);
        return;
    }
    FModalResult = Result;
    FModalEnded = true;
    // Wakes the loop, which looks at FModalEnded after each message.
    PostMessageW(FWindow, WM_NULL, 0, 0);
}

LRESULT CALLBACK TWin32FormPeer::WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    // Null until the constructor stores the peer and after the destructor clears it; such messages
    // get the default handling.
    if (auto *Peer = reinterpret_cast<TWin32FormPeer *>(GetWindowLongPtrW(Window, GWLP_USERDATA)))
        return Peer->Respond(Message, WParam, LParam);
    return DefWindowProcW(Window, Message, WParam, LParam);
}

LRESULT TWin32FormPeer::Respond(UINT Message, WPARAM WParam, LPARAM LParam)
{
    switch (Message) {
    case WM_CLOSE:
        // The close box does not destroy the window: the form decides through CloseRequested, and
        // returning 0 keeps DefWindowProcW from destroying it.
        Application->CallHandler([this] { FForm.CloseRequested(); });
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT Painting;
        const HDC Device = BeginPaint(FWindow, &Painting);
        Paint(Device);
        EndPaint(FWindow, &Painting);
        return 0;
    }
    case WM_PRINTCLIENT:
        // WM_PRINTCLIENT brings its device context in WParam, so the form paints there without
        // BeginPaint.
        Paint(reinterpret_cast<HDC>(WParam));
        return 0;
    case WM_GETFONT:
        // The form reports the widget set's font, so a canvas on the form measures and draws text
        // in it.
        return reinterpret_cast<LRESULT>(FWidgetSet.Font());
    case WM_COMMAND:
        // The low word is the identifier and the high word the notification code; LParam is the
        // control's window, which is null for menus and accelerators.
        Command(LOWORD(WParam), HIWORD(WParam), reinterpret_cast<HWND>(LParam));
        return 0;
    case WM_NOTIFY: {
        const auto &Header = *reinterpret_cast<const NMHDR *>(LParam);
        // A notification matches on the control's window or its companion, so an up-down's
        // UDN_DELTAPOS reaches its spin edit.
        for (const TMadeControl &Made : FControls)
            if (Made.Child->Handle() == Header.hwndFrom || (Made.Companion && Made.Companion == Header.hwndFrom))
                return Made.Child->Notify(Header);
        // A notification from no known control falls through to DefWindowProcW.
        break;
    }
    case WM_VSCROLL:
        return 0; // the up-down controls' steps come as UDN_DELTAPOS
    case WM_CONTEXTMENU:
        OpenContextMenu(LParam);
        return 0;
    case DM_GETDEFID:
        // Tells the dialog manager which button is the default, or answers 0 when there is none.
        return FDefaultButton ? MAKELRESULT(FDefaultButton, DC_HASDEFID) : 0;
    case WM_ACTIVATE:
        // The dialog manager gives the focus back where it was.
        if (LOWORD(WParam) == WA_INACTIVE) {
            // On deactivation the focused child is remembered; on activation the focus returns to
            // it, or to the first Tab stop when it is gone.
            const HWND Focus = GetFocus();
            if (Focus && IsChild(FWindow, Focus))
                FLastFocus = Focus;
        } else if (FLastFocus && IsWindow(FLastFocus)) {
            SetFocus(FLastFocus);
        } else if (const HWND First = GetNextDlgTabItem(FWindow, nullptr, FALSE)) {
            SetFocus(First);
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcW(FWindow, Message, WParam, LParam);
}

void TWin32FormPeer::Paint(HDC Device)
{
    // The canvas lives only for this one paint.
    TWin32Canvas Canvas(Device, FWindow, FWidgetSet.Scale());
    Application->CallHandler([&] { FForm.FormPaint(Canvas); });
}

void TWin32FormPeer::Command(WORD Identifier, WORD Code, HWND From)
{
    // A control's own notification matches on its window; an accelerator's, which has no window,
    // matches on the identifier and is passed on as code 1.
    for (const TMadeControl &Made : FControls)
        if (From ? Made.Child->Handle() == From : Made.Identifier == Identifier)
            return Made.Child->Command(From ? Code : static_cast<WORD>(1));
    // Menu items are matched only for commands without a window, that is menu choices and their
    // accelerators.
    if (!From)
        for (const TMadeItem &Made : FItems)
            if (Made.Identifier == Identifier)
                return Made.Item->Click();
    // Escape in a modal dialog without a Cancel button closes it.
    if (Identifier == IDCANCEL && FInModalLoop)
        Application->CallHandler([this] { FForm.CloseRequested(); });
}

void TWin32FormPeer::OpenContextMenu(LPARAM At)
{
    if (!FMenu)
        return;
    // LParam packs signed screen coordinates; the cast to short keeps positions negative on
    // monitors left of or above the primary.
    POINT Where{static_cast<short>(LOWORD(At)), static_cast<short>(HIWORD(At))};
    // From the keyboard (-1, -1): at the client area's top-left corner.
    if (At == -1) {
        // Scaled 8 units in from the corner, then converted to screen coordinates for
        // TrackPopupMenu.
        Where = {Scaled(8), Scaled(8)};
        ClientToScreen(FWindow, &Where);
    }
    // Without TPM_RETURNCMD the chosen item comes to the form as a WM_COMMAND, which Command
    // passes to that item.
    TrackPopupMenu(FMenu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, Where.x, Where.y, 0, FWindow, nullptr);
}
