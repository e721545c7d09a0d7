/*
 * A custom window class whose windows keep their control object in GWLP_USERDATA, so WindowProc
 * can route messages to Respond. Sizes and mouse positions are divided by FRatio to turn device
 * pixels into the control's units. Painting, mouse and key events reach the OnPaint, mouse and
 * OnKeyDown handlers through Application->CallHandler.
 */
#include "platform/win32/win32paintbox.h"

#include "platform/forms/application.h"
#include "platform/win32/win32canvas.h"

#include <windowsx.h>

#include <cmath>

namespace {

constexpr wchar_t PaintBoxClass[] = L"PaverPaintBox";

} // namespace

TWin32PaintBox::TWin32PaintBox(HWND Window, TWin32ToolTip &ToolTip, double Ratio) : TWin32Control(Window, ToolTip), FRatio(Ratio)
{
    // Until this pointer is stored, WindowProc passes every message, including those sent during
    // creation, to DefWindowProcW.
    SetWindowLongPtrW(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

const wchar_t *TWin32PaintBox::Register()
{
    WNDCLASSEXW Class{};
    Class.cbSize = sizeof Class;
    Class.style = CS_HREDRAW | CS_VREDRAW;
    Class.lpfnWndProc = WindowProc;
    Class.hInstance = GetModuleHandleW(nullptr);
    // With no class cursor, the system does not reset the shape on every move, which leaves the
    // choice to WM_SETCURSOR in Respond.
    Class.hCursor = nullptr; // WM_SETCURSOR chooses
    Class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    Class.lpszClassName = PaintBoxClass;
    RegisterClassExW(&Class);
    return PaintBoxClass;
}

int TWin32PaintBox::Width() const
{
    RECT Client;
    GetClientRect(FWindow, &Client);
    // With FRatio 1.5, a 300-pixel client width reads as 200.
    return static_cast<int>(std::lround(Client.right / FRatio));
}

int TWin32PaintBox::Height() const
{
    RECT Client;
    GetClientRect(FWindow, &Client);
    return static_cast<int>(std::lround(Client.bottom / FRatio));
}

void TWin32PaintBox::SetCursor(TCursor Cursor)
{
    FCursor = Cursor;
    POINT Mouse;
    // The new shape is applied at once only when the pointer is over this window; otherwise the
    // next WM_SETCURSOR picks it up.
    if (GetCursorPos(&Mouse) && WindowFromPoint(Mouse) == FWindow)
        SendMessageW(FWindow, WM_SETCURSOR, reinterpret_cast<WPARAM>(FWindow), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

LRESULT CALLBACK TWin32PaintBox::WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    if (auto *Box = reinterpret_cast<TWin32PaintBox *>(GetWindowLongPtrW(Window, GWLP_USERDATA)))
        return Box->Respond(Message, WParam, LParam);
    return DefWindowProcW(Window, Message, WParam, LParam);
}

LRESULT TWin32PaintBox::Respond(UINT Message, WPARAM WParam, LPARAM LParam)
{
    switch (Message) {
    case WM_PAINT: {
        PAINTSTRUCT Paint;
        const HDC Device = BeginPaint(FWindow, &Paint);
        this->Paint(Device);
        EndPaint(FWindow, &Paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(WParam));
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint covers it
    case WM_SETFONT:
        FFont = reinterpret_cast<HFONT>(WParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(FFont);
    case WM_LBUTTONDOWN:
        ::SetFocus(FWindow);
        // Capture keeps mouse moves and the button-up coming here when a drag leaves the window.
        SetCapture(FWindow);
        Mouse(OnMouseDown, LParam);
        return 0;
    case WM_MOUSEMOVE:
        Mouse(OnMouseMove, LParam);
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == FWindow)
            ReleaseCapture();
        Mouse(OnMouseUp, LParam);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The form shows the focus in its paint.
        Invalidate();
        return 0;
    case WM_GETDLGCODE:
        // Asking only for arrows leaves Tab and the other dialog keys to the dialog manager.
        return DLGC_WANTARROWS;
    case WM_KEYDOWN: {
        std::optional<TKey> Key;
        switch (WParam) {
        case VK_LEFT: Key = TKey::Left; break;
        case VK_RIGHT: Key = TKey::Right; break;
        case VK_UP: Key = TKey::Up; break;
        case VK_DOWN: Key = TKey::Down; break;
        case VK_HOME: Key = TKey::Home; break;
        default: break;
        }
        bool Used = false;
        if (Key && OnKeyDown)
            Application->CallHandler([&] { Used = OnKeyDown(*Key); });
        // Keys that are not mapped, or that OnKeyDown reports as unused, are forwarded to the
        // parent window.
        if (!Used)
            SendMessageW(GetParent(FWindow), WM_KEYDOWN, WParam, LParam);
        return 0;
    }
    case WM_SETCURSOR:
        if (LOWORD(LParam) == HTCLIENT) {
            // OpenHand shows the hand cursor, ClosedHand the four-way move cursor, and any other
            // value the arrow.
            const wchar_t *Shape = FCursor == TCursor::OpenHand ? IDC_HAND : FCursor == TCursor::ClosedHand ? IDC_SIZEALL : IDC_ARROW;
            ::SetCursor(LoadCursorW(nullptr, Shape));
            return TRUE;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(FWindow, Message, WParam, LParam);
}

void TWin32PaintBox::Paint(HDC Device)
{
    if (!OnPaint)
        return;
    TWin32Canvas Canvas(Device, FWindow, FRatio);
    Application->CallHandler([&] { OnPaint(Canvas); });
}

void TWin32PaintBox::Mouse(const std::function<void(int X, int Y)> &Handler, LPARAM LParam)
{
    if (!Handler)
        return;
    // Flooring maps each device pixel to the unit it falls in, even for negative positions while
    // the mouse is captured. With ratio 1.5, pixel 2 gives 1 and pixel -1 gives -1.
    const int X = static_cast<int>(std::floor(GET_X_LPARAM(LParam) / FRatio));
    const int Y = static_cast<int>(std::floor(GET_Y_LPARAM(LParam) / FRatio));
    Application->CallHandler([&] { Handler(X, Y); });
}
