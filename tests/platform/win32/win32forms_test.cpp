// The forms built by the win32 widget set from their descriptions, and
// their controls' events, driven by messages as the dialog manager and the
// controls send them.
#include "tests/platform/win32/win32fixture.h"

#include "app/exportdialog.h"
#include "app/form1.h"
#include "common/ltrace_unit.h"

#include "platform/forms/button.h"
#include "platform/forms/checkbox.h"
#include "platform/forms/combobox.h"
#include "platform/forms/edit.h"
#include "platform/forms/floatspinedit.h"
#include "platform/forms/label.h"
#include "platform/forms/memo.h"
#include "platform/forms/menuitem.h"
#include "platform/forms/paintbox.h"
#include "platform/forms/spinedit.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <thread>

namespace {

std::wstring ClassOf(HWND Window)
{
    wchar_t Name[64] = L"";
    // Text is left empty when GetClassNameW fails, and class names longer than 63 characters are
    // cut.
    GetClassNameW(Window, Name, 64);
    return Name;
}

std::wstring TextOf(HWND Window)
{
    wchar_t Text[256] = L"";
    // Text is left empty when GetWindowTextW fails, and window text longer than 255 characters is
    // cut.
    GetWindowTextW(Window, Text, 256);
    return Text;
}

// A control's place in its form's client area, in device pixels.
RECT PlaceOf(HWND Control)
{
    RECT Place;
    GetWindowRect(Control, &Place);
    // GetWindowRect gives screen coordinates. MapWindowPoints from the screen (null) reads the
    // RECT as two POINTs and converts both corners into the parent's client coordinates.
    MapWindowPoints(nullptr, GetParent(Control), reinterpret_cast<POINT *>(&Place), 2);
    return Place;
}

int ScreenDpi()
{
    const HDC Screen = GetDC(nullptr);
    // The tests scale each described size by MulDiv(size, Dpi, 96); at 144 DPI, for example, a
    // Left of 80 becomes 120.
    const int Dpi = GetDeviceCaps(Screen, LOGPIXELSX);
    ReleaseDC(nullptr, Screen);
    return Dpi;
}

class Win32Forms : public Win32Fixture {
protected:
    void SetUp() override
    {
        Win32Fixture::SetUp();
        // Every test in this suite starts with the EveryKind form created and not yet shown.
        FApplication->CreateForm(FForm);
    }

    template <class TKind>
    TKind &Get(std::string_view Name)
    {
        // Control<TKind> throws std::logic_error for a name the form lacks, and for a control of
        // another kind.
        return FForm->Control<TKind>(Name);
    }

    TEveryKindForm *FForm = nullptr;
};

// Kind names the case, Name is the described control, and Class is the window class the control is
// expected to have.
struct TKindCase {
    const char *Kind;
    const char *Name;
    const wchar_t *Class;
};

// A failure names the case, not its bytes.
void PrintTo(const TKindCase &Case, std::ostream *Out)
{
    *Out << Case.Kind;
}

class Win32FormKinds : public Win32Forms, public testing::WithParamInterface<TKindCase> {};

TEST_P(Win32FormKinds, PlacedInPixelsTimesDpi)
{
    const TControlDescription *Described = nullptr;
    // The loop keeps the last control with a matching name; the names in EveryKindControls are all
    // distinct.
    for (const TControlDescription &Control : EveryKindDescription.Controls)
        if (Control.Name == GetParam().Name)
            Described = &Control;
    ASSERT_TRUE(Described);
    TControl *Control = FForm->Peer().FindControl(GetParam().Name);
    ASSERT_TRUE(Control);
    const HWND Window = WindowOf(*Control);
    EXPECT_EQ(ClassOf(Window), GetParam().Class);
    const RECT Place = PlaceOf(Window);
    const int Dpi = ScreenDpi();
    // Left and Top scale by Dpi over 96, rounded by MulDiv.
    EXPECT_EQ(Place.left, MulDiv(Described->Left, Dpi, 96));
    EXPECT_EQ(Place.top, MulDiv(Described->Top, Dpi, 96));
    // A combo box is as high as its list dropped down, and a spin edit
    // leaves room for its arrows; a label fits its caption.
    if (Described->Kind != TControlKind::SpinEdit && Described->Kind != TControlKind::FloatSpinEdit && !Described->AutoSize) {
        EXPECT_EQ(Place.right - Place.left, MulDiv(Described->Width, Dpi, 96));
    }
    if (Described->Kind != TControlKind::ComboBox && !Described->AutoSize) {
        EXPECT_EQ(Place.bottom - Place.top, MulDiv(Described->Height, Dpi, 96));
    }
}

// Kind becomes the case name, so cases run as
// EveryKind/Win32FormKinds.PlacedInPixelsTimesDpi/Label and so on. CancelButton and SaveButton
// have no case.
INSTANTIATE_TEST_SUITE_P(EveryKind, Win32FormKinds,
    testing::Values(TKindCase{"Label", "SizeLabel", L"Static"}, TKindCase{"ComboBox", "SizeBox", L"ComboBox"},
        TKindCase{"CheckBox", "MapsBox", L"Button"}, TKindCase{"SpinEdit", "TilesEdit", L"Edit"},
        TKindCase{"FloatSpinEdit", "VariationEdit", L"Edit"}, TKindCase{"Edit", "NameEdit", L"Edit"},
        TKindCase{"Memo", "LogMemo", L"Edit"}, TKindCase{"PaintBox", "Preview", L"PaverPaintBox"},
        TKindCase{"Button", "OkButton", L"Button"}),
    [](const testing::TestParamInfo<TKindCase> &Case) { return std::string(Case.param.Kind); });

TEST_F(Win32Forms, ClientAreaAndCaptionAsDescribed)
{
    RECT Client;
    GetClientRect(WindowOf(*FForm), &Client);
    // The client size scales like the controls do. Each caption reads back as UTF-16 from its
    // window and as the unchanged UTF-8 from Caption().
    EXPECT_EQ(Client.right, MulDiv(EveryKindDescription.ClientWidth, ScreenDpi(), 96));
    EXPECT_EQ(Client.bottom, MulDiv(EveryKindDescription.ClientHeight, ScreenDpi(), 96));
    EXPECT_EQ(TextOf(WindowOf(*FForm)), L"Every kind \u2713");
    EXPECT_EQ(FForm->Caption(), "Every kind ✓");
    EXPECT_EQ(TextOf(WindowOf(Get<TButton>("SaveButton"))), L"Save &As\u2026");
    EXPECT_EQ(Get<TButton>("SaveButton").Caption(), "Save &As…");
    EXPECT_FALSE(FForm->Visible());
}

TEST_F(Win32Forms, TabOrderAsDescribedWithLabelBeforeItsControl)
{
    // This list is TabOrder 0 through 9. SizeLabel has no TabOrder and does not appear, so it is
    // not a tab stop.
    const char *Expected[] = {"SaveButton", "MapsBox", "SizeBox", "TilesEdit", "VariationEdit", "NameEdit", "LogMemo", "Preview",
        "OkButton", "CancelButton"};
    // A null start gives the first tab stop; each later call gives the tab stop after Stop.
    HWND Stop = GetNextDlgTabItem(WindowOf(*FForm), nullptr, FALSE);
    for (const char *Name : Expected) {
        EXPECT_EQ(Stop, WindowOf(*FForm->Peer().FindControl(Name))) << Name;
        Stop = GetNextDlgTabItem(WindowOf(*FForm), Stop, FALSE);
    }
    // The dialog manager gives a label's mnemonic to the next window.
    EXPECT_EQ(GetWindow(WindowOf(Get<TLabel>("SizeLabel")), GW_HWNDNEXT), WindowOf(Get<TComboBox>("SizeBox")));
}

TEST_F(Win32Forms, MissingControlNamesTheForm)
{
    try {
        Get<TButton>("Nowhere");
        // FAIL sits inside the try, so it fires only if Get returns; the catch then checks that
        // the message names both the form and the control.
        FAIL() << "no error";
    } catch (const std::logic_error &Error) {
        EXPECT_STREQ(Error.what(), "EveryKind has no control Nowhere of that kind");
    }
    EXPECT_THROW(Get<TEdit>("SaveButton"), std::logic_error);
}

TEST_F(Win32Forms, ClickRunsHandlerWhenEnabled)
{
    auto &Button = Get<TButton>("SaveButton");
    // The first BM_CLICK runs the handler. After SetEnabled(false), neither the message nor
    // Click() runs it again, so only one call is recorded.
    SendMessageW(WindowOf(Button), BM_CLICK, 0, 0);
    Button.SetEnabled(false);
    SendMessageW(WindowOf(Button), BM_CLICK, 0, 0);
    Button.Click();
    EXPECT_EQ(FForm->Calls, std::vector<std::string>{"SaveButtonClick"});
}

TEST_F(Win32Forms, HintIsToolTip)
{
    EXPECT_EQ(Get<TCheckBox>("MapsBox").Hint(), "Writes the height, normal and occlusion maps");
    TOOLINFOW Tool{};
    Tool.cbSize = sizeof Tool;
    Tool.hwnd = WindowOf(*FForm);
    // The tool is looked up by the form's window together with the check box's handle as its id.
    Tool.uId = reinterpret_cast<UINT_PTR>(WindowOf(Get<TCheckBox>("MapsBox")));
    wchar_t Text[128] = L"";
    Tool.lpszText = Text;
    HWND Tips = nullptr;
    // The enumeration never stops early, so the thread's last tooltip window is kept.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND Window, LPARAM Found) {
            if (ClassOf(Window) == TOOLTIPS_CLASSW)
                *reinterpret_cast<HWND *>(Found) = Window;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&Tips));
    ASSERT_TRUE(Tips);
    // TTM_GETTEXTW copies the tool's text into Tool.lpszText, up to 128 characters.
    SendMessageW(Tips, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&Tool));
    EXPECT_STREQ(Text, L"Writes the height, normal and occlusion maps");
}

// Each setter tells OnChange once when the value changes, and not for the
// same value again, as the program relies on.
TEST_F(Win32Forms, SettersRunOnChangeOnce)
{
    Get<TCheckBox>("MapsBox").SetChecked(false);
    Get<TCheckBox>("MapsBox").SetChecked(false);
    Get<TComboBox>("SizeBox").SetItemIndex(2);
    Get<TComboBox>("SizeBox").SetItemIndex(2);
    Get<TSpinEdit>("TilesEdit").SetValue(8);
    Get<TSpinEdit>("TilesEdit").SetValue(8);
    Get<TFloatSpinEdit>("VariationEdit").SetValue(0.25);
    Get<TFloatSpinEdit>("VariationEdit").SetValue(0.25);
    Get<TEdit>("NameEdit").SetText("pavé");
    Get<TEdit>("NameEdit").SetText("pavé");
    EXPECT_EQ(FForm->Calls,
        (std::vector<std::string>{"MapsBoxChange", "SizeBoxChange", "TilesEditChange", "VariationEditChange", "NameEditChange"}));
    EXPECT_FALSE(Get<TCheckBox>("MapsBox").Checked());
    // Item index 2 of SizeItems is "1024".
    EXPECT_EQ(Get<TComboBox>("SizeBox").Text(), "1024");
    EXPECT_EQ(Get<TEdit>("NameEdit").Text(), "pavé");
    // The UTF-8 "pavé" reaches the window as UTF-16, with é as U+00E9.
    EXPECT_EQ(TextOf(WindowOf(Get<TEdit>("NameEdit"))), L"pav\u00e9");
}

TEST_F(Win32Forms, UserChangesRunOnChange)
{
    // A user click toggles MapsBox from its described Checked true to false.
    SendMessageW(WindowOf(Get<TCheckBox>("MapsBox")), BM_CLICK, 0, 0);
    SetWindowTextW(WindowOf(Get<TSpinEdit>("TilesEdit")), L"12");
    // 120 is above MaxValue 64 and is not taken: no second TilesEditChange is recorded and Value
    // stays 12.
    SetWindowTextW(WindowOf(Get<TSpinEdit>("TilesEdit")), L"120");
    EXPECT_EQ(FForm->Calls, (std::vector<std::string>{"MapsBoxChange", "TilesEditChange"}));
    EXPECT_FALSE(Get<TCheckBox>("MapsBox").Checked());
    EXPECT_EQ(Get<TSpinEdit>("TilesEdit").Value(), 12);
}

TEST_F(Win32Forms, SpinEditsClampRoundAndShowTheirUnit)
{
    auto &Tiles = Get<TSpinEdit>("TilesEdit");
    auto &Variation = Get<TFloatSpinEdit>("VariationEdit");
    // The spin edit starts at MinValue 1.
    EXPECT_EQ(Tiles.Value(), 1);
    // SetValue clamps 1000 to MaxValue 64, and the window shows Suffix " px" after the number.
    Tiles.SetValue(1000);
    EXPECT_EQ(Tiles.Value(), 64);
    EXPECT_EQ(TextOf(WindowOf(Tiles)), L"64 px");
    // Lowering MaxValue below the current value pulls the value down to 16.
    Tiles.SetMaxValue(16);
    EXPECT_EQ(Tiles.Value(), 16);
    EXPECT_EQ(Tiles.MaxValue(), 16);
    // With DecimalPlaces 2, 0.126 becomes 0.13, both in Value and in the shown text.
    Variation.SetValue(0.126);
    EXPECT_EQ(Variation.Value(), 0.13);
    EXPECT_EQ(TextOf(WindowOf(Variation)), L"0.13");
    // Narrowing the range clamps the current 0.13 down to the new maximum 0.1.
    Variation.SetRange(0, 0.1);
    EXPECT_EQ(Variation.Value(), 0.1);
}

TEST_F(Win32Forms, UpDownStepsByIncrement)
{
    auto &Variation = Get<TFloatSpinEdit>("VariationEdit");
    // The up-down is expected to be the window right after its edit in z-order.
    const HWND UpDown = GetWindow(WindowOf(Variation), GW_HWNDNEXT);
    ASSERT_EQ(ClassOf(UpDown), UPDOWN_CLASSW);
    NMUPDOWN Step{};
    // A hand-built UDN_DELTAPOS notification from the up-down, sent to the form's window.
    Step.hdr = {UpDown, 0, static_cast<UINT>(UDN_DELTAPOS)};
    Step.iDelta = 1;
    SendMessageW(WindowOf(*FForm), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&Step));
    SendMessageW(WindowOf(*FForm), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&Step));
    // Two steps of Increment 0.05 from 0 give 0.1; EXPECT_DOUBLE_EQ allows for the rounding of
    // repeated additions.
    EXPECT_DOUBLE_EQ(Variation.Value(), 0.1);
    Step.iDelta = -1;
    // Five steps down from 0.1 would reach -0.15, but the value stops at MinValue 0.
    for (int Press = 0; Press < 5; ++Press)
        SendMessageW(WindowOf(*FForm), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&Step));
    EXPECT_EQ(Variation.Value(), 0);
}

TEST_F(Win32Forms, EditableComboTakesIntegersInRange)
{
    auto &Size = Get<TComboBox>("SizeBox");
    // The combo starts on item 0, "256".
    EXPECT_EQ(Size.ItemIndex(), 0);
    // 5000 is above MaxValue 4096 and "2k" is not an integer. Both are refused with no OnChange,
    // and the text stays "256".
    Size.SetText("5000");
    Size.SetText("2k");
    EXPECT_EQ(Size.Text(), "256");
    // 300 is in range but is not an item, so ItemIndex becomes -1. "512" then selects item 1.
    // These two changes are the two SizeBoxChange calls.
    Size.SetText("300");
    EXPECT_EQ(Size.Text(), "300");
    EXPECT_EQ(Size.ItemIndex(), -1);
    Size.SetText("512");
    EXPECT_EQ(Size.ItemIndex(), 1);
    EXPECT_EQ(FForm->Calls, (std::vector<std::string>{"SizeBoxChange", "SizeBoxChange"}));
}

TEST_F(Win32Forms, MemoAddsLinesAndLetsTabPass)
{
    auto &Memo = Get<TMemo>("LogMemo");
    Memo.AddLine("on paint");
    Memo.AddLine("Ελληνικά");
    // Lines come back as UTF-8 in the order they were added, including the Greek line.
    EXPECT_EQ(Memo.Lines(), (std::vector<std::string>{"on paint", "Ελληνικά"}));
    MSG Tab{WindowOf(Memo), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    // WM_GETDLGCODE is asked about a Tab key message. With neither flag set, the dialog manager
    // keeps Tab for moving focus instead of the memo taking it.
    const auto Code = SendMessageW(WindowOf(Memo), WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&Tab));
    EXPECT_EQ(Code & (DLGC_WANTTAB | DLGC_WANTALLKEYS), 0);
}

TEST_F(Win32Forms, ModalEndsByButtonsAndKeys)
{
    TModalResult ByOk = TModalResult::None, ByEnter = TModalResult::None, ByEscape = TModalResult::None,
                 ByClose = TModalResult::None;
    RunSteps([&] {
        // Each input is posted before ShowModal starts, so it is dispatched from inside the modal
        // loop. RunSteps is needed because ShowModal runs a loop of its own.
        const auto Press = [&](std::function<void()> Input) {
            Application->WidgetSet().Post(std::move(Input));
            return FForm->ShowModal();
        };
        // OkButton has both OnClick and ModalResult Ok, so clicking it records OkButtonClick and
        // ends the loop with Ok.
        ByOk = Press([&] { PostMessageW(WindowOf(Get<TButton>("OkButton")), BM_CLICK, 0, 0); });
        // Enter in the edit is expected to press the Default button, OkButton, which gives Ok and
        // a second OkButtonClick.
        ByEnter = Press([&] {
            Get<TEdit>("NameEdit").SetFocus();
            PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
        });
        // The focus given first, as for Enter: a new modal loop may not
        // have given it yet, and a key posted to no window is lost.
        ByEscape = Press([&] {
            Get<TEdit>("NameEdit").SetFocus();
            PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
        });
        ByClose = Press([&] { PostMessageW(WindowOf(*FForm), WM_CLOSE, 0, 0); });
    });
    EXPECT_EQ(ByOk, TModalResult::Ok);
    EXPECT_EQ(ByEnter, TModalResult::Ok);
    EXPECT_EQ(ByEscape, TModalResult::Cancel);
    EXPECT_EQ(ByClose, TModalResult::Cancel);
    EXPECT_EQ(FForm->Calls, (std::vector<std::string>{"OkButtonClick", "OkButtonClick"}));
    // Each of the four endings calls FormClose once, and the form is hidden afterward.
    EXPECT_EQ(FForm->Closes, 4);
    EXPECT_FALSE(FForm->Visible());
}

TEST_F(Win32Forms, ModalDisablesTheOthers)
{
    TPavementForm *Other = nullptr;
    FApplication->CreateForm(Other);
    Other->Show();
    bool OtherEnabledMeanwhile = true;
    RunSteps([&] {
        // This is posted before ShowModal, so it runs inside the modal loop. It reads Other's
        // state there and then ends the loop with Ok.
        Application->WidgetSet().Post([&] {
            OtherEnabledMeanwhile = IsWindowEnabled(WindowOf(*Other));
            FForm->SetModalResult(TModalResult::Ok);
        });
        FForm->ShowModal();
    });
    EXPECT_FALSE(OtherEnabledMeanwhile);
    // Other is enabled again once the modal loop has ended.
    EXPECT_TRUE(IsWindowEnabled(WindowOf(*Other)));
}

TEST_F(Win32Forms, PostRunsOnTheWindowThread)
{
    DWORD RanOn = 0;
    RunSteps([&] {
        // The post is made from another thread, and join waits only for that post. RunUntil then
        // lets the loop dispatch the lambda.
        std::thread([&] { Application->WidgetSet().Post([&] { RanOn = GetCurrentThreadId(); }); }).join();
        RunUntil([&] { return RanOn != 0; });
    });
    // RunSteps runs its loop on the test's own thread, so the window thread is expected to be this
    // thread.
    EXPECT_EQ(RanOn, GetCurrentThreadId());
}

TEST_F(Win32Forms, ErrorInHandlerShownWithApplicationName)
{
    // CallHandler is expected to show the exception's message in a box titled with the application
    // name; AnswerMessageBox returns "title: message".
    const std::wstring Shown = AnswerMessageBox([] { Application->CallHandler([] { throw std::runtime_error("cannot save 'α.png'"); }); });
    EXPECT_EQ(Shown, L"Paver tests: cannot save '\u03b1.png'");
}

class Win32Program : public Win32Fixture {};

// The trace window first, the main one, and Form1 beside it; closing Form1
// hides it, closing the trace window ends the loop.
TEST_F(Win32Program, ClosingPavementHidesAndClosingTraceEnds)
{
    TTraceForm *Trace = nullptr;
    TPavementForm *Pavement = nullptr;
    FApplication->CreateForm(Trace);
    FApplication->CreateForm(Pavement);
    // The first form created becomes MainForm.
    EXPECT_EQ(FApplication->MainForm(), Trace);
    bool PavementHidden = false, TraceInFront = false;
    FApplication->WidgetSet().Post([&] {
        TraceInFront = GetForegroundWindow() == WindowOf(*Trace) || GetActiveWindow() == WindowOf(*Trace);
        // SendMessageW handles WM_CLOSE before it returns, so Pavement's hiding can be read at
        // once. The close of the trace window is posted instead, and it ends the loop.
        SendMessageW(WindowOf(*Pavement), WM_CLOSE, 0, 0);
        PavementHidden = !Pavement->Visible() && !IsWindowVisible(WindowOf(*Pavement));
        PostMessageW(WindowOf(*Trace), WM_CLOSE, 0, 0);
    });
    Pavement->Show();
    FApplication->Run();
    EXPECT_TRUE(TraceInFront);
    EXPECT_TRUE(PavementHidden);
    EXPECT_EQ(Pavement->Closes, 1);
    EXPECT_EQ(Trace->Closes, 1);
}

TEST_F(Win32Program, ExportDialogBuilds)
{
    // The dialog is built on its own, without CreateForm, and starts hidden.
    TExportDialog Dialog;
    EXPECT_FALSE(Dialog.Visible());
}

// The program's own forms: Form1 shown with the trace window, "on paint"
// logged on its repaint, and again after Button1.
TEST_F(Win32Program, PavementPaintsAreLogged)
{
    // These are the program's global Trace_Form and Form1, not the recording test forms.
    FApplication->CreateForm(Trace_Form);
    FApplication->CreateForm(Form1);
    const auto Paints = [] {
        const std::vector<std::string> Lines = Trace_Form->Control<TMemo>("Trace_Memo").Lines();
        // Counts the "on paint" lines in the trace window's memo.
        return std::count(Lines.begin(), Lines.end(), "on paint");
    };
    std::ptrdiff_t First = 0, AfterButton = 0;
    bool Form1Shown = false;
    FApplication->WidgetSet().Post([&] {
        // RunUntil nests a loop inside the posted lambda, so paints are dispatched while it waits.
        RunUntil([&] { return Paints() > 0; });
        First = Paints();
        Form1Shown = Form1->Visible();
        SendMessageW(WindowOf(Form1->Control<TButton>("Button1")), BM_CLICK, 0, 0);
        RunUntil([&] { return Paints() > First; });
        AfterButton = Paints();
        PostMessageW(WindowOf(*Trace_Form), WM_CLOSE, 0, 0);
    });
    FApplication->Run();
    EXPECT_TRUE(Form1Shown);
    EXPECT_GE(First, 1);
    EXPECT_GT(AfterButton, First);
}

TEST_F(Win32Program, MenuItemsClickWhenEnabled)
{
    TPavementForm *Pavement = nullptr;
    FApplication->CreateForm(Pavement);
    // Click runs the item's named handler. After SetEnabled(false), Click runs nothing, and a name
    // the form lacks throws.
    Pavement->MenuItem("SaveAsMenuItem").Click();
    Pavement->MenuItem("ExportMenuItem").SetEnabled(false);
    Pavement->MenuItem("ExportMenuItem").Click();
    EXPECT_FALSE(Pavement->MenuItem("ExportMenuItem").Enabled());
    EXPECT_TRUE(Pavement->MenuItem("CopyMenuItem").Enabled());
    EXPECT_EQ(Pavement->Calls, std::vector<std::string>{"SaveAsMenuItemClick"});
    EXPECT_THROW(Pavement->MenuItem("Nowhere"), std::logic_error);
}

// Real keys, through the X server: the form in front takes its
// accelerators and the dialog manager's Tab.
TEST_F(Win32Program, ShortCutsFromTheKeyboard)
{
    TPavementForm *Pavement = nullptr;
    FApplication->CreateForm(Pavement);
    // Presses the keys in order and releases them in reverse, as a chord such as Ctrl+E is typed;
    // SendInput takes the whole sequence in one call.
    const auto Press = [](std::initializer_list<WORD> Keys) {
        std::vector<INPUT> Inputs;
        const auto Add = [&](WORD Key, DWORD Flags) {
            INPUT Input{};
            Input.type = INPUT_KEYBOARD;
            Input.ki.wVk = Key;
            Input.ki.dwFlags = Flags;
            Inputs.push_back(Input);
        };
        for (WORD Key : Keys)
            Add(Key, 0);
        for (auto Key = std::rbegin(Keys); Key != std::rend(Keys); ++Key)
            Add(*Key, KEYEVENTF_KEYUP);
        SendInput(static_cast<UINT>(Inputs.size()), Inputs.data(), sizeof(INPUT));
    };
    RunSteps([&] {
        Pavement->Show();
        Pavement->BringToFront();
        // Real input goes to the foreground window. ASSERT_TRUE returns from the steps lambda, so
        // no keys are sent unless Pavement is in front within five seconds.
        ASSERT_TRUE(RunUntil([&] { return GetForegroundWindow() == WindowOf(*Pavement); }));
        Press({VK_CONTROL, 'E'});
        // Each wait is for exactly one more call, so Calls records the handlers in the order the
        // keys were pressed.
        RunUntil([&] { return Pavement->Calls.size() == 1; });
        Press({VK_CONTROL, 'C'});
        RunUntil([&] { return Pavement->Calls.size() == 2; });
        Press({VK_CONTROL, 'S'});
        RunUntil([&] { return Pavement->Calls.size() == 3; });
    });
    EXPECT_EQ(Pavement->Calls, (std::vector<std::string>{"ExportMenuItemClick", "CopyMenuItemClick", "SaveAsMenuItemClick"}));
}

} // namespace
