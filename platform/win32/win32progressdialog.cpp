/*
 * A progress window that appears only if the work outlasts a delay. Register makes its window
 * class; the constructor builds the hidden popup with a text line, a bar and a Cancel button, laid
 * out from 96-dpi sizes times the scale. Start sets the caption, text and range and arms a timer,
 * and WindowProc calls Appear when that timer fires. Appear centres the dialog over its owner,
 * disables the owner and shows the dialog; Finish undoes this, but only after a matching Appear.
 * The Cancel button, Escape and the close box all reach OnCancel through the application's handler
 * call.
 */
#include "platform/win32/win32progressdialog.h"

#include "platform/forms/application.h"
#include "platform/win32/win32text.h"

#include <cmath>

namespace {

constexpr wchar_t ProgressClass[] = L"PaverProgress";
// The only timer this window uses; WindowProc ignores any other WM_TIMER.
constexpr UINT_PTR DelayTimer = 1;

// The layout at 96 dots an inch.
constexpr int Width = 360, Height = 112, Margin = 12, LineHeight = 20, BarHeight = 18, ButtonWidth = 75, ButtonHeight = 25;

} // namespace

void TWin32ProgressDialog::Register()
{
    WNDCLASSEXW Class{};
    Class.cbSize = sizeof Class;
    Class.lpfnWndProc = WindowProc;
    Class.hInstance = GetModuleHandleW(nullptr);
    Class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    Class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    Class.lpszClassName = ProgressClass;
    RegisterClassExW(&Class);
}

TWin32ProgressDialog::TWin32ProgressDialog(HWND Owner, HFONT Font, double Scale) : FOwner(Owner)
{
    // Rounds to the nearest pixel: at Scale 1.25 a Margin of 12 becomes 15 and the Width of 360
    // becomes 450.
    const auto Scaled = [Scale](int Pixels) { return static_cast<int>(std::lround(Pixels * Scale)); };
    const DWORD Style = WS_POPUP | WS_CAPTION | WS_SYSMENU, ExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    RECT Frame{0, 0, Scaled(Width), Scaled(Height)};
    // Grows the rectangle by the caption and frame, so that the client area, not the whole window,
    // is the scaled Width by Height.
    AdjustWindowRectEx(&Frame, Style, FALSE, ExStyle);
    const HINSTANCE Instance = GetModuleHandleW(nullptr);
    FWindow = CreateWindowExW(ExStyle, ProgressClass, L"", Style, CW_USEDEFAULT, CW_USEDEFAULT, Frame.right - Frame.left,
        Frame.bottom - Frame.top, Owner, nullptr, Instance, this);
    // Set only after creation, so messages sent while CreateWindowExW runs find no dialog and go
    // to DefWindowProcW.
    SetWindowLongPtrW(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    FText = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_ENDELLIPSIS | SS_NOPREFIX,
        Scaled(Margin), Scaled(Margin), Scaled(Width - 2 * Margin), Scaled(LineHeight), FWindow, nullptr, Instance, nullptr);
    FBar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, Scaled(Margin), Scaled(Margin + LineHeight),
        Scaled(Width - 2 * Margin), Scaled(BarHeight), FWindow, nullptr, Instance, nullptr);
    FCancel = CreateWindowExW(0, L"BUTTON", L"Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
        Scaled(Width - Margin - ButtonWidth), Scaled(Height - Margin - ButtonHeight), Scaled(ButtonWidth), Scaled(ButtonHeight), FWindow,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDCANCEL)), Instance, nullptr);
    for (HWND Window : {FWindow, FText, FCancel})
        SendMessageW(Window, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
}

TWin32ProgressDialog::~TWin32ProgressDialog()
{
    // Finish first, so that a shown dialog enables its owner again before the window is destroyed;
    // the timer is killed either way.
    Finish();
    DestroyWindow(FWindow);
}

void TWin32ProgressDialog::Start(std::string_view Caption, std::string_view Text, int Steps, int Delay)
{
    SetUtf8WindowText(FWindow, Caption);
    SetText(Text);
    SendMessageW(FBar, PBM_SETRANGE32, 0, Steps);
    SendMessageW(FBar, PBM_SETPOS, 0, 0);
    // The window stays hidden for now; if Finish comes before Delay milliseconds pass, the timer
    // is killed and the dialog never shows.
    SetTimer(FWindow, DelayTimer, static_cast<UINT>(Delay), nullptr);
}

void TWin32ProgressDialog::SetText(std::string_view Text)
{
    SetUtf8WindowText(FText, Text);
}

std::string TWin32ProgressDialog::Text() const
{
    return Utf8WindowText(FText);
}

void TWin32ProgressDialog::SetPosition(int Step)
{
    SendMessageW(FBar, PBM_SETPOS, static_cast<WPARAM>(Step), 0);
}

void TWin32ProgressDialog::Appear()
{
    // The timer repeats, so it is killed here to make the dialog appear only once.
    KillTimer(FWindow, DelayTimer);
    RECT Over, Own;
    GetWindowRect(FOwner, &Over);
    GetWindowRect(FWindow, &Own);
    // Centres on the owner's window rectangle: an owner from 100 to 900 and a dialog 450 wide give
    // Left = (100 + 900 - 450) / 2 = 275.
    const int Left = (Over.left + Over.right - (Own.right - Own.left)) / 2;
    const int Top = (Over.top + Over.bottom - (Own.bottom - Own.top)) / 2;
    SetWindowPos(FWindow, HWND_TOP, Left, Top, 0, 0, SWP_NOSIZE);
    // Modal over its owner while the work goes on from the event loop.
    EnableWindow(FOwner, FALSE);
    ShowWindow(FWindow, SW_SHOW);
    SetFocus(FCancel);
    FShown = true;
}

void TWin32ProgressDialog::Finish()
{
    KillTimer(FWindow, DelayTimer);
    // Finish may come more than once, and from the destructor; only the call after an Appear
    // enables the owner and hides the window.
    if (!FShown)
        return;
    FShown = false;
    // The owner is enabled first, so that it, not another program, becomes
    // the active window again.
    EnableWindow(FOwner, TRUE);
    ShowWindow(FWindow, SW_HIDE);
}

void TWin32ProgressDialog::Cancel()
{
    // With no OnCancel, the button, Escape and the close box do nothing, and the dialog never
    // hides itself here.
    if (OnCancel)
        Application->CallHandler(OnCancel);
}

LRESULT CALLBACK TWin32ProgressDialog::WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    auto *Dialog = reinterpret_cast<TWin32ProgressDialog *>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    if (Dialog) {
        switch (Message) {
        case WM_TIMER:
            if (WParam == DelayTimer)
                Dialog->Appear();
            return 0;
        case WM_COMMAND:
            if (LOWORD(WParam) == IDCANCEL)
                Dialog->Cancel();
            return 0;
        // Closing goes to Cancel instead of DefWindowProcW, which would destroy a window that this
        // object still owns.
        case WM_CLOSE:
            Dialog->Cancel();
            return 0;
        default:
            break;
        }
    }
    return DefWindowProcW(Window, Message, WParam, LParam);
}
