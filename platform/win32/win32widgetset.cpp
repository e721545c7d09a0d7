/*
 * Windows' own controls behind the form framework. The constructor registers the window classes
 * and makes a message-only window. That window runs work posted from other threads and the timers'
 * ticks. RunUntil pumps messages, sends keys through each form's accelerators and the dialog
 * manager, and nests for modal loops until Terminate or a WM_QUIT ends them all. The rest wraps
 * message boxes, the save and colour dialogs and the clipboard, which gets both a DIB and a PNG
 * for an image.
 */
#include "platform/win32/win32widgetset.h"

#include "imagefile/imageencoder.h"
#include "imagefile/outputfile.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/savedialog.h"
#include "platform/runtime/bitmap.h"
#include "platform/runtime/utf8path.h"
#include "platform/runtime/windowstext.h"
#include "platform/win32/win32dib.h"
#include "platform/win32/win32formpeer.h"
#include "platform/win32/win32paintbox.h"
#include "platform/win32/win32progressdialog.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// The message that tells the message window to run the posted work.
constexpr UINT PostedWork = WM_APP;

HWND OwnerWindow(TForm &Form)
{
    return static_cast<TWin32FormPeer &>(Form.Peer()).Handle();
}

HFONT MessageFont()
{
    NONCLIENTMETRICSW Metrics{};
    Metrics.cbSize = sizeof Metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof Metrics, &Metrics, 0);
    return CreateFontIndirectW(&Metrics.lfMessageFont);
}

double ScreenScale()
{
    const HDC Screen = GetDC(nullptr);
    const int Dpi = GetDeviceCaps(Screen, LOGPIXELSX);
    ReleaseDC(nullptr, Screen);
    // 96 dots an inch is a scale of 1; 144 gives 1.5.
    return Dpi / 96.0;
}

// A block of global memory holding Bytes, as the clipboard takes it.
HGLOBAL GlobalCopy(const void *Bytes, std::size_t Size)
{
    // Moveable memory, as SetClipboardData takes; the block becomes the system's only once
    // SetClipboardData succeeds.
    const HGLOBAL Memory = GlobalAlloc(GMEM_MOVEABLE, Size);
    if (!Memory)
        throw std::runtime_error("cannot copy to the clipboard: out of memory");
    std::memcpy(GlobalLock(Memory), Bytes, Size);
    GlobalUnlock(Memory);
    return Memory;
}

// The PNG of Bitmap as Paver writes it, through a scratch file that goes
// with the object.
std::vector<std::uint8_t> PngBytes(const TBitmap &Bitmap)
{
    wchar_t Folder[MAX_PATH + 1];
    const DWORD Length = GetTempPathW(MAX_PATH + 1, Folder);
    // GetTempPathW returns the length without the ending zero, which is what cuts the buffer to
    // the folder's path.
    const std::string Beside = Utf8Name(std::filesystem::path(std::wstring(Folder, Length)) / L"paver-clipboard.png");
    const std::unique_ptr<TOutputFile> Output = TOutputFile::Scratch(Beside);
    const auto Encoder = StartImage(TImageFormat::Png, *Output, Bitmap.Width(), Bitmap.Height());
    // Three bytes a pixel: a row of 100 pixels is 300 bytes.
    const auto RowBytes = static_cast<std::size_t>(Bitmap.Width()) * 3;
    for (int Row = 0; Row < Bitmap.Height(); ++Row)
        Encoder->WriteRows({Bitmap.ScanLine(Row), RowBytes});
    Encoder->Finish();
    Output->Close();
    // The encoded file is read back whole after Close, as the clipboard needs the bytes in memory.
    std::ifstream Written(Utf8Path(Output->TemporaryPath()), std::ios::binary);
    return {std::istreambuf_iterator<char>(Written), std::istreambuf_iterator<char>()};
}

// The clipboard, open for the time of one copy. Another program may hold
// it for a moment: a few tries, then a message.
class TOpenClipboard {
public:
    explicit TOpenClipboard(HWND Owner)
    {
        // Up to 11 tries, 20 ms apart, about 200 ms of waiting in all, before the error.
        for (int Try = 0; !OpenClipboard(Owner); ++Try) {
            if (Try == 10)
                throw std::runtime_error("cannot open the clipboard: " + SystemMessage(GetLastError()));
            Sleep(20);
        }
        // Emptying makes the owner window the clipboard's owner and drops every format there, so
        // only the ones Put adds remain.
        EmptyClipboard();
    }
    TOpenClipboard(const TOpenClipboard &) = delete;
    TOpenClipboard &operator=(const TOpenClipboard &) = delete;
    ~TOpenClipboard() { CloseClipboard(); }

    void Put(UINT Format, const void *Bytes, std::size_t Size)
    {
        const HGLOBAL Memory = GlobalCopy(Bytes, Size);
        // On failure the block is still this code's to free; on success it must not be freed.
        if (!SetClipboardData(Format, Memory)) {
            GlobalFree(Memory);
            throw std::runtime_error("cannot copy to the clipboard: " + SystemMessage(GetLastError()));
        }
    }
};

} // namespace

TWin32WidgetSet::TWin32WidgetSet(std::string ApplicationName)
    : FApplicationName(std::move(ApplicationName)), FScale(ScreenScale()), FFont(MessageFont())
{
    const INITCOMMONCONTROLSEX Controls{sizeof(INITCOMMONCONTROLSEX),
        ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&Controls);
    TWin32FormPeer::Register();
    TWin32PaintBox::Register();
    TWin32ProgressDialog::Register();

    WNDCLASSEXW Class{};
    Class.cbSize = sizeof Class;
    Class.lpfnWndProc = MessageWindowProc;
    Class.hInstance = GetModuleHandleW(nullptr);
    Class.lpszClassName = L"PaverMessages";
    RegisterClassExW(&Class);
    // HWND_MESSAGE makes a window that is never shown and only receives messages.
    FMessageWindow = CreateWindowExW(0, Class.lpszClassName, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, Class.hInstance, nullptr);
    if (!FMessageWindow)
        throw std::runtime_error("cannot make the message window: " + SystemMessage(GetLastError()));
    SetWindowLongPtrW(FMessageWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TWin32WidgetSet::~TWin32WidgetSet()
{
    // Cleared first, so a message that comes while it is destroyed, or a late posted work, finds
    // no widget set.
    SetWindowLongPtrW(FMessageWindow, GWLP_USERDATA, 0);
    DestroyWindow(FMessageWindow);
    DeleteObject(FFont);
}

std::unique_ptr<TFormPeer> TWin32WidgetSet::NewForm(TForm &Form, const TFormDescription &Description)
{
    return std::make_unique<TWin32FormPeer>(*this, Form, Description);
}

int TWin32WidgetSet::Run()
{
    // Run's own condition never becomes true, so its loop ends only with the program.
    const bool Never = false;
    RunUntil(Never);
    return FExitCode;
}

bool TWin32WidgetSet::RunUntil(const bool &Done)
{
    // FLoops counts the nested loops of modal forms and dialogs.
    ++FLoops;
    MSG Message;
    while (!Done && !FEnding) {
        const BOOL Got = GetMessageW(&Message, nullptr, 0, 0);
        // Zero means WM_QUIT, whose wParam is the exit code; FEnding then ends every outer loop
        // too.
        if (Got == 0) {
            FEnding = true;
            FExitCode = static_cast<int>(Message.wParam);
            break;
        }
        // -1 is an error from GetMessageW; this loop ends, but outer loops go on.
        if (Got == -1)
            break;
        Dispatch(Message);
    }
    --FLoops;
    // False tells a modal caller that the program is ending, not that its own Done was set.
    return !FEnding;
}

void TWin32WidgetSet::Dispatch(MSG &Message)
{
    // Keys go to the top-level window, so a control's message is handled by its form.
    const HWND Root = Message.hwnd ? GetAncestor(Message.hwnd, GA_ROOT) : nullptr;
    if (TWin32FormPeer *Peer = TWin32FormPeer::OfWindow(Root)) {
        // A key used by an accelerator or by the dialog manager's Tab, Escape and Enter is not
        // translated or dispatched again.
        if (Peer->TranslateKeys(Message) || IsDialogMessageW(Root, &Message))
            return;
    } else if (Root && (GetWindowLongW(Root, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && GetWindowThreadProcessId(Root, nullptr) == GetCurrentThreadId()) {
        // The progress dialog's Escape and Tab.
        if (IsDialogMessageW(Root, &Message))
            return;
    }
    TranslateMessage(&Message);
    DispatchMessageW(&Message);
}

void TWin32WidgetSet::Terminate()
{
    // Every loop ends, the modal ones first, before another message; no
    // WM_QUIT, which would outlive this widget set in the thread's queue.
    FEnding = true;
    // WM_NULL only wakes GetMessageW, so the loop sees FEnding and returns.
    PostMessageW(FMessageWindow, WM_NULL, 0, 0);
}

void TWin32WidgetSet::Post(std::function<void()> Work)
{
    {
        const std::lock_guard Lock(FPostedLock);
        FPosted.push_back(std::move(Work));
    }
    // One message per work; one RunPosted may run several, and the later messages then find the
    // list empty.
    PostMessageW(FMessageWindow, PostedWork, 0, 0);
}

void TWin32WidgetSet::RunPosted()
{
    std::vector<std::function<void()>> Works;
    {
        const std::lock_guard Lock(FPostedLock);
        // Swapped, so the works run without the lock, and work that posts more goes to the next
        // message.
        Works.swap(FPosted);
    }
    for (const std::function<void()> &Work : Works)
        Application->CallHandler(Work);
}

LRESULT CALLBACK TWin32WidgetSet::MessageWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    auto *WidgetSet = reinterpret_cast<TWin32WidgetSet *>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    if (WidgetSet && Message == PostedWork) {
        WidgetSet->RunPosted();
        return 0;
    }
    if (WidgetSet && Message == WM_TIMER) {
        // An identifier no longer live, from a timer already destroyed, is ignored.
        if (const auto Found = WidgetSet->FTimers.find(WParam); Found != WidgetSet->FTimers.end())
            Found->second->Elapsed();
        return 0;
    }
    return DefWindowProcW(Window, Message, WParam, LParam);
}

bool TWin32WidgetSet::MessageBox(TForm *Owner, TMessageKind Kind, std::string_view Text)
{
    const HWND Window = Owner ? OwnerWindow(*Owner) : GetActiveWindow();
    const UINT Style = Kind == TMessageKind::Error ? MB_OK | MB_ICONERROR : MB_YESNO | MB_ICONQUESTION;
    // True only for Yes; an error box has no Yes, so it always gives false.
    return MessageBoxW(Window, WideOf(Text).c_str(), WideOf(FApplicationName).c_str(), Style) == IDYES;
}

std::optional<std::string> TWin32WidgetSet::ExecuteSaveDialog(TForm &Owner, const TSaveDialogOptions &Options)
{
    // "Images (*.png; *.ppm)", then "*.png;*.ppm", each ended by a zero, and
    // one zero more.
    std::string Shown, Patterns;
    for (const std::string &Pattern : Options.FilterPatterns) {
        // Patterns "*.png" and "*.ppm" give "*.png; *.ppm" to show and "*.png;*.ppm" to match.
        Shown += (Shown.empty() ? "" : "; ") + Pattern;
        Patterns += (Patterns.empty() ? "" : ";") + Pattern;
    }
    std::wstring Filter = WideOf(Options.FilterName + " (" + Shown + ")");
    Filter.push_back(L'\0');
    Filter += WideOf(Patterns);
    Filter.push_back(L'\0');
    Filter.push_back(L'\0');

    std::wstring Name = WideOf(Options.FileName);
    // The buffer holds the given name, then zeros up to 32768 wide characters, the dialog's room
    // for the chosen path.
    Name.resize(32768, L'\0');
    const std::wstring Title = WideOf(Options.Title), Folder = WideOf(Options.InitialDir);
    // The dialog wants the extension without its dot: ".png" becomes "png".
    const std::wstring Extension = WideOf(Options.DefaultExt.starts_with('.') ? Options.DefaultExt.substr(1) : Options.DefaultExt);

    OPENFILENAMEW Dialog{};
    Dialog.lStructSize = sizeof Dialog;
    Dialog.hwndOwner = OwnerWindow(Owner);
    Dialog.lpstrFilter = Filter.c_str();
    Dialog.nFilterIndex = 1;
    Dialog.lpstrFile = Name.data();
    Dialog.nMaxFile = static_cast<DWORD>(Name.size());
    Dialog.lpstrInitialDir = Folder.empty() ? nullptr : Folder.c_str();
    Dialog.lpstrTitle = Title.empty() ? nullptr : Title.c_str();
    Dialog.lpstrDefExt = Extension.empty() ? nullptr : Extension.c_str();
    Dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | (Options.ConfirmOverwrite ? OFN_OVERWRITEPROMPT : 0);
    if (!GetSaveFileNameW(&Dialog))
        return std::nullopt;
    // c_str stops the name at its first zero, dropping the unused rest of the buffer.
    return Utf8Of(Name.c_str());
}

std::optional<TGraphicsColor> TWin32WidgetSet::ExecuteColorDialog(TForm &Owner, std::string_view, TGraphicsColor Initial)
{
    // The custom colours last for the session, as Windows' own programs
    // keep them. The dialog has a title of its own.
    static COLORREF Custom[16]{};
    CHOOSECOLORW Dialog{};
    Dialog.lStructSize = sizeof Dialog;
    Dialog.hwndOwner = OwnerWindow(Owner);
    // A TGraphicsColor is a COLORREF: red in the low byte.
    Dialog.rgbResult = Initial;
    Dialog.lpCustColors = Custom;
    Dialog.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!ChooseColorW(&Dialog))
        return std::nullopt;
    // Only the low 24 bits, the red, green and blue bytes, are kept.
    return static_cast<TGraphicsColor>(Dialog.rgbResult & 0xFFFFFF);
}

void TWin32WidgetSet::CopyImageToClipboard(const TBitmap &Bitmap)
{
    // Both a DIB and a PNG: X11 programs under Wine see the DIB as a BMP
    // alone, and take the PNG as image/png.
    const BITMAPINFOHEADER Header = DibHeader(Bitmap);
    const std::vector<std::uint8_t> Rows = DibRows(Bitmap);
    std::vector<std::uint8_t> Dib(sizeof Header + Rows.size());
    std::memcpy(Dib.data(), &Header, sizeof Header);
    std::memcpy(Dib.data() + sizeof Header, Rows.data(), Rows.size());
    // Both formats are built before the clipboard is opened, so it is held only while they are
    // put.
    const std::vector<std::uint8_t> Png = PngBytes(Bitmap);

    TOpenClipboard Clipboard(FMessageWindow);
    Clipboard.Put(CF_DIB, Dib.data(), Dib.size());
    Clipboard.Put(RegisterClipboardFormatW(L"PNG"), Png.data(), Png.size());
}

void TWin32WidgetSet::CopyTextToClipboard(std::string_view Text)
{
    const std::wstring Wide = WideOf(Text);
    TOpenClipboard Clipboard(FMessageWindow);
    // The size includes the ending zero, which CF_UNICODETEXT needs.
    Clipboard.Put(CF_UNICODETEXT, Wide.c_str(), (Wide.size() + 1) * sizeof(wchar_t));
}

std::unique_ptr<TProgressDialog> TWin32WidgetSet::NewProgressDialog(TForm &Owner)
{
    return std::make_unique<TWin32ProgressDialog>(OwnerWindow(Owner), FFont, FScale);
}

std::unique_ptr<TTimer> TWin32WidgetSet::NewTimer()
{
    return std::make_unique<TWin32Timer>(FMessageWindow, FTimers);
}
