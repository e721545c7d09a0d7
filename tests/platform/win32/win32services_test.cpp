// What the win32 widget set draws and copies: the canvas against the
// bitmap it was given, the clipboard's DIB and PNG, the progress dialog and
// the timer.
#include "tests/platform/win32/win32fixture.h"

#include "platform/forms/paintbox.h"
#include "platform/forms/progressdialog.h"
#include "platform/forms/timer.h"
#include "platform/forms/widgetset.h"
#include "platform/forms/windowcanvas.h"
#include "platform/runtime/bitmap.h"
#include "tests/support/images.h"
#include "tests/support/tempdir.h"

#include <cstring>
#include <fstream>

namespace {

// A picture whose every pixel differs in R, G and B, so that a channel
// swapped or a row turned over shows.
void FillPicture(TBitmap &Bitmap, int Width, int Height)
{
    // ScanLine rows hold 3 bytes per pixel, and byte 0 is compared as red elsewhere. For 37 x 23,
    // the red byte peaks at 144 (column 36 × 4), the green byte at 110 (row 22 × 5), and the blue
    // byte falls to 142 (200 − 36 − 22), so none wraps.
    Bitmap.SetWidth(Width);
    Bitmap.SetHeight(Height);
    for (int Row = 0; Row < Height; ++Row)
        for (int Column = 0; Column < Width; ++Column) {
            std::uint8_t *Pixel = Bitmap.ScanLine(Row) + 3 * Column;
            Pixel[0] = static_cast<std::uint8_t>(Column * 4);
            Pixel[1] = static_cast<std::uint8_t>(Row * 5);
            Pixel[2] = static_cast<std::uint8_t>(200 - Column - Row);
        }
}

// What Window shows of its client area's top-left Width x Height pixels,
// taken as Source gives it.
TImage Captured(HWND Window, int Width, int Height, bool FromScreen)
{
    BITMAPINFO Info{};
    // The negative height makes the DIB top-down, so row 0 of Bits is the top row. Each pixel is
    // 32 bits: B, G, R and one unused byte.
    Info.bmiHeader = {sizeof(BITMAPINFOHEADER), Width, -Height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *Bits = nullptr;
    const HDC Memory = CreateCompatibleDC(nullptr);
    const HBITMAP Section = CreateDIBSection(Memory, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    const HGDIOBJ Old = SelectObject(Memory, Section);
    // FromScreen copies what the window's DC shows. Otherwise, WM_PRINTCLIENT asks the window to
    // paint its client area into the memory DC.
    if (FromScreen) {
        const HDC Shown = GetDC(Window);
        BitBlt(Memory, 0, 0, Width, Height, Shown, 0, 0, SRCCOPY);
        ReleaseDC(Window, Shown);
    } else {
        SendMessageW(Window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(Memory), PRF_CLIENT);
    }
    // GdiFlush makes GDI finish its pending drawing before Bits is read.
    GdiFlush();
    TImage Image{Width, Height, {}};
    const auto *Pixel = static_cast<const std::uint8_t *>(Bits);
    for (int Index = 0; Index < Width * Height; ++Index, Pixel += 4)
        Image.Pixels.insert(Image.Pixels.end(), {Pixel[2], Pixel[1], Pixel[0]});
    SelectObject(Memory, Old);
    DeleteObject(Section);
    DeleteDC(Memory);
    return Image;
}

std::vector<std::uint8_t> ClipboardBytes(UINT Format)
{
    std::vector<std::uint8_t> Bytes;
    // The result is empty when the clipboard cannot be opened or holds no data in Format.
    if (!OpenClipboard(nullptr))
        return Bytes;
    if (const HANDLE Data = GetClipboardData(Format)) {
        const auto *Start = static_cast<const std::uint8_t *>(GlobalLock(Data));
        Bytes.assign(Start, Start + GlobalSize(Data));
        GlobalUnlock(Data);
    }
    CloseClipboard();
    return Bytes;
}

class Win32Services : public Win32Fixture {
protected:
    void SetUp() override
    {
        Win32Fixture::SetUp();
        FApplication->CreateForm(FForm);
        // 37 × 3 = 111 bytes per row is not a multiple of four, so DIB rows need padding.
        FillPicture(FPicture, 37, 23);
    }

    TEveryKindForm *FForm = nullptr;
    TBitmap FPicture;
};

// The pavement window, whose picture no control covers.
TEST_F(Win32Services, FormPaintDrawsTheBitmapToThePixel)
{
    TPavementForm *Pavement = nullptr;
    FApplication->CreateForm(Pavement);
    Pavement->Picture = &FPicture;
    TImage Printed, Shown;
    int PaintsShown = 0;
    RunSteps([&] {
        Pavement->Show();
        Pavement->BringToFront();
        // UpdateWindow makes the pending paint happen before the counts and captures below.
        UpdateWindow(WindowOf(*Pavement));
        PaintsShown = Pavement->Paints;
        Printed = Captured(WindowOf(*Pavement), FPicture.Width(), FPicture.Height(), false);
        // The screen, once two captures agree.
        TImage Before;
        // The screen may lag behind the paint, so captures repeat every 10 ms until two in a row
        // agree and match the picture, for at most five seconds.
        RunUntil([&] {
            Before = std::exchange(Shown, Captured(WindowOf(*Pavement), FPicture.Width(), FPicture.Height(), true));
            return Before == Shown && Shown == ImageOf(FPicture);
        });
    });
    EXPECT_GE(PaintsShown, 1);
    EXPECT_TRUE(Printed == ImageOf(FPicture));
    EXPECT_TRUE(Shown == ImageOf(FPicture));
}

TEST_F(Win32Services, PaintBoxPaintsOnEveryRepaint)
{
    auto &Preview = FForm->Control<TPaintBox>("Preview");
    int Paints = 0;
    Preview.OnPaint = [&](TWindowCanvas &Canvas) {
        ++Paints;
        Canvas.Draw(0.0, 0.0, FPicture, Canvas.DevicePixelRatio());
    };
    TImage Printed;
    int AfterInvalidate = 0;
    RunSteps([&] {
        FForm->Show();
        UpdateWindow(WindowOf(Preview));
        const int First = Paints;
        Preview.Invalidate();
        // Invalidate followed by UpdateWindow is expected to cause exactly one more paint.
        UpdateWindow(WindowOf(Preview));
        AfterInvalidate = Paints - First;
        Printed = Captured(WindowOf(Preview), FPicture.Width(), FPicture.Height(), false);
    });
    EXPECT_EQ(AfterInvalidate, 1);
    EXPECT_TRUE(Printed == ImageOf(FPicture));
    // The test expects Width and Height to report the described 64 x 48.
    EXPECT_EQ(Preview.Width(), 64);
    EXPECT_EQ(Preview.Height(), 48);
}

TEST_F(Win32Services, CopyPutsDibAndPng)
{
    Application->WidgetSet().CopyImageToClipboard(FPicture);
    const std::vector<std::uint8_t> Dib = ClipboardBytes(CF_DIB);
    ASSERT_GE(Dib.size(), sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER Header;
    std::memcpy(&Header, Dib.data(), sizeof Header);
    EXPECT_EQ(Header.biWidth, 37);
    EXPECT_EQ(Header.biHeight, 23);
    EXPECT_EQ(Header.biBitCount, 24);
    // The bottom row first, each pixel B, G, R: the top-left pixel is the
    // last row's first.
    const std::size_t Stride = (37 * 3 + 3) / 4 * 4;
    ASSERT_GE(Dib.size(), sizeof Header + Stride * 23);
    // A positive biHeight means the rows run bottom-up, so the top row is row 22.
    const std::uint8_t *TopLeft = Dib.data() + sizeof Header + Stride * 22;
    EXPECT_EQ((std::vector<int>{TopLeft[2], TopLeft[1], TopLeft[0]}),
        (std::vector<int>{FPicture.ScanLine(0)[0], FPicture.ScanLine(0)[1], FPicture.ScanLine(0)[2]}));

    // PNG is a registered clipboard format. Its bytes are written to a file, so ReadPng can decode
    // them for comparison with the picture.
    const std::vector<std::uint8_t> Png = ClipboardBytes(RegisterClipboardFormatW(L"PNG"));
    ASSERT_FALSE(Png.empty());
    TTempDir Folder;
    std::ofstream(Folder.Path() / "copied.png", std::ios::binary).write(reinterpret_cast<const char *>(Png.data()),
        static_cast<std::streamsize>(Png.size()));
    EXPECT_TRUE(ReadPng(Folder.Path() / "copied.png").Image == ImageOf(FPicture));
}

TEST_F(Win32Services, CopyTextIsUnicode)
{
    Application->WidgetSet().CopyTextToClipboard("paver-render.exe --output \"Ελλάδα.png\"");
    const std::vector<std::uint8_t> Bytes = ClipboardBytes(CF_UNICODETEXT);
    // CF_UNICODETEXT data is null-terminated UTF-16, and the wstring constructor reads up to that
    // terminator.
    const std::wstring Text(reinterpret_cast<const wchar_t *>(Bytes.data()));
    EXPECT_EQ(Text, L"paver-render.exe --output \"\u0395\u03bb\u03bb\u03ac\u03b4\u03b1.png\"");
}

TEST_F(Win32Services, ProgressShownAfterDelayWithCancel)
{
    const auto Progress = Application->WidgetSet().NewProgressDialog(*FForm);
    int Cancels = 0;
    Progress->OnCancel = [&] { ++Cancels; };
    HWND Dialog = nullptr;
    bool HiddenAtFirst = false, OwnerDisabled = false, OwnerEnabledAfter = false, HiddenAfter = false;
    RunSteps([&] {
        FForm->Show();
        Progress->Start("Export", "Rendering the height map", 10, 200);
        Progress->SetPosition(4);
        const auto FindDialog = [&] {
            EnumThreadWindows(
                GetCurrentThreadId(),
                [](HWND Window, LPARAM Found) {
                    wchar_t Class[32];
                    // Only a visible window of class PaverProgress counts. The enumeration goes
                    // on, so the last match is kept.
                    if (GetClassNameW(Window, Class, 32) && std::wstring_view(Class) == L"PaverProgress" && IsWindowVisible(Window))
                        *reinterpret_cast<HWND *>(Found) = Window;
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&Dialog));
            return Dialog != nullptr;
        };
        // The dialog is not visible straight after Start; the test expects it to appear only once
        // the loop has run a while.
        HiddenAtFirst = !FindDialog();
        // If the dialog never shows within five seconds, the steps end here and
        // ASSERT_TRUE(Dialog) fails below.
        if (!RunUntil(FindDialog))
            return;
        OwnerDisabled = !IsWindowEnabled(WindowOf(*FForm));
        // The Cancel click is expected to call OnCancel once. Finish should then hide the dialog
        // and enable the owner again.
        SendMessageW(GetDlgItem(Dialog, IDCANCEL), BM_CLICK, 0, 0);
        Progress->Finish();
        OwnerEnabledAfter = IsWindowEnabled(WindowOf(*FForm));
        HiddenAfter = !IsWindowVisible(Dialog);
    });
    EXPECT_TRUE(HiddenAtFirst);
    ASSERT_TRUE(Dialog);
    EXPECT_TRUE(OwnerDisabled);
    EXPECT_EQ(Cancels, 1);
    EXPECT_TRUE(OwnerEnabledAfter);
    EXPECT_TRUE(HiddenAfter);
    // Text still holds the message passed to Start after Finish.
    EXPECT_EQ(Progress->Text(), "Rendering the height map");
}

TEST_F(Win32Services, TimerRunsWhileEnabled)
{
    const auto Timer = Application->WidgetSet().NewTimer();
    int Ticks = 0;
    Timer->OnTimer = [&] {
        // Disabling the timer during the third tick means no fourth tick is expected. RunUntil
        // waits until Enabled turns false.
        if (++Ticks == 3)
            Timer->SetEnabled(false);
    };
    Timer->SetInterval(10);
    Timer->SetEnabled(true);
    RunSteps([&] { RunUntil([&] { return !Timer->Enabled(); }); });
    EXPECT_EQ(Ticks, 3);
}

} // namespace
