/*
 * Builds the test forms and a fixture that gives each test a fresh application on the win32 widget
 * set. Each TRecordingForm records the name of every handler its events call, counts its paints
 * and closes, and may draw a picture. The three form classes differ only in the description they
 * are built from. The fixture creates the application in SetUp and drops it in TearDown, and maps
 * forms and controls to their windows. It also drives the event loop in three ways. RunSteps posts
 * a block of steps and ends the loop after them, under a ten-second watchdog. RunUntil spins the
 * loop until a condition holds or five seconds pass. AnswerMessageBox reads and dismisses the
 * message box that a call opens.
 */
#include "tests/platform/win32/win32fixture.h"

#include "app/form1description.h"
#include "common/tracedescription.h"
#include "platform/forms/windowcanvas.h"
#include "platform/win32/win32child.h"
#include "platform/win32/win32formpeer.h"
#include "platform/win32/win32widgetset.h"

#include <chrono>

namespace {

// Items of the editable size combo; the forms test expects typed text that is out of MinValue
// 1..MaxValue 4096, or is not an integer, to be refused.
constexpr std::string_view SizeItems[] = {"256", "512", "1024"};

// Tab orders differ from declaration order: SaveButton is declared last but has TabOrder 0, and
// the forms test expects the tab walk to follow TabOrder. The label has no TabOrder and names
// SizeBox as its FocusControl.
constexpr TControlDescription EveryKindControls[] = {
    {.Kind = TControlKind::Label, .Name = "SizeLabel", .Left = 8, .Top = 12, .Width = 60, .Height = 15, .Caption = "&Size:",
        .FocusControl = "SizeBox"},
    {.Kind = TControlKind::ComboBox, .Name = "SizeBox", .Left = 80, .Top = 8, .Width = 100, .Height = 23, .TabOrder = 2,
        .OnChange = "SizeBoxChange", .Items = SizeItems, .Editable = true, .MinValue = 1, .MaxValue = 4096},
    {.Kind = TControlKind::CheckBox, .Name = "MapsBox", .Left = 8, .Top = 40, .Width = 120, .Height = 19, .Caption = "&Maps",
        .Hint = "Writes the height, normal and occlusion maps", .TabOrder = 1, .OnChange = "MapsBoxChange", .Checked = true},
    {.Kind = TControlKind::SpinEdit, .Name = "TilesEdit", .Left = 8, .Top = 68, .Width = 80, .Height = 23, .TabOrder = 3,
        .OnChange = "TilesEditChange", .MinValue = 1, .MaxValue = 64, .Suffix = " px"},
    {.Kind = TControlKind::FloatSpinEdit, .Name = "VariationEdit", .Left = 100, .Top = 68, .Width = 80, .Height = 23, .TabOrder = 4,
        .OnChange = "VariationEditChange", .MinValue = 0, .MaxValue = 1, .Increment = 0.05, .DecimalPlaces = 2},
    {.Kind = TControlKind::Edit, .Name = "NameEdit", .Left = 8, .Top = 100, .Width = 172, .Height = 23, .TabOrder = 5,
        .OnChange = "NameEditChange"},
    {.Kind = TControlKind::Memo, .Name = "LogMemo", .Left = 8, .Top = 130, .Width = 172, .Height = 60, .TabOrder = 6, .WordWrap = true},
    {.Kind = TControlKind::PaintBox, .Name = "Preview", .Left = 200, .Top = 8, .Width = 64, .Height = 48, .TabOrder = 7},
    {.Kind = TControlKind::Button, .Name = "OkButton", .Left = 120, .Top = 200, .Width = 75, .Height = 25, .Caption = "OK",
        .TabOrder = 8, .OnClick = "OkButtonClick", .Default = true, .ModalResult = TModalResult::Ok},
    {.Kind = TControlKind::Button, .Name = "CancelButton", .Left = 200, .Top = 200, .Width = 75, .Height = 25, .Caption = "Cancel",
        .TabOrder = 9, .Cancel = true, .ModalResult = TModalResult::Cancel},
    {.Kind = TControlKind::Button, .Name = "SaveButton", .Left = 8, .Top = 200, .Width = 100, .Height = 25, .Caption = "Save &As…",
        .TabOrder = 0, .OnClick = "SaveButtonClick", .ShortCut = {TShortCut::CtrlLetter, 'K'}},
};

} // namespace

// Both this caption and SaveButton's hold non-ASCII characters, which the forms test expects to
// reach the windows as the same text in UTF-16.
const TFormDescription EveryKindDescription{.Name = "EveryKind", .Caption = "Every kind ✓", .Left = 40, .Top = 30, .ClientWidth = 280,
    .ClientHeight = 240, .Controls = EveryKindControls};

std::function<void()> TRecordingForm::Handler(std::string_view Name)
{
    // The name is copied into an owned string because a string_view does not keep its characters
    // alive. The lambda also captures this, so it must not run after the form is gone.
    return [this, Name = std::string(Name)] { Calls.push_back(Name); };
}

void TRecordingForm::FormPaint(TWindowCanvas &Canvas)
{
    // Every paint is counted, including paints made while no Picture is set.
    ++Paints;
    if (Picture)
        Canvas.Draw(0, 0, *Picture);
}

// TPavementForm and TTraceForm are built from the program's own Form1 and trace descriptions;
// TEveryKindForm is built from the description above.
TEveryKindForm::TEveryKindForm() : TRecordingForm(EveryKindDescription) {}
TPavementForm::TPavementForm() : TRecordingForm(Form1Description) {}
TTraceForm::TTraceForm() : TRecordingForm(Trace_FormDescription) {}

void Win32Fixture::SetUp()
{
    // The name given to the widget set is the message box title that the forms test expects,
    // "Paver tests".
    FApplication = std::make_unique<TApplication>(std::make_unique<TWin32WidgetSet>("Paver tests"));
}

void Win32Fixture::TearDown()
{
    FApplication.reset();
}

HWND Win32Fixture::WindowOf(TControl &Control)
{
    // dynamic_cast to a reference throws std::bad_cast when the control is not a TWin32Child, so a
    // control of the wrong kind fails instead of yielding a bad handle.
    return dynamic_cast<TWin32Child &>(Control).Handle();
}

HWND Win32Fixture::WindowOf(TForm &Form)
{
    // This static_cast is not checked, so it relies on the form's peer being a TWin32FormPeer.
    return static_cast<TWin32FormPeer &>(Form.Peer()).Handle();
}

void Win32Fixture::RunSteps(const std::function<void()> &Steps)
{
    // Ended is set only after Steps has returned, so a loop ended by the watchdog leaves it false
    // and the expectation below fails.
    bool Ended = false;
    // The block is posted before the loop starts, so the steps run from inside the loop once Run
    // dispatches the block.
    FApplication->WidgetSet().Post([&] {
        Steps();
        Ended = true;
        FApplication->Terminate();
    });
    // A watchdog on the window thread, which also ends a step that waits in
    // a loop of its own, as a modal dialog does.
    auto &WidgetSet = FApplication->WidgetSet();
    auto Watchdog = WidgetSet.NewTimer();
    // 10000 ms matches the ten seconds in the failure message. The timer and its lambda capture
    // locals by reference, and Run returns before they go out of scope.
    Watchdog->SetInterval(10000);
    Watchdog->OnTimer = [&] { FApplication->Terminate(); };
    Watchdog->SetEnabled(true);
    WidgetSet.Run();
    EXPECT_TRUE(Ended) << "the steps did not end within ten seconds";
}

bool Win32Fixture::RunUntil(const std::function<bool()> &Condition)
{
    // The widget set's own loop, with its keys, looking every 10 ms.
    auto &WidgetSet = static_cast<TWin32WidgetSet &>(Application->WidgetSet());
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Checking once up front makes Done start true when the condition already holds.
    bool Done = Condition();
    const auto Look = WidgetSet.NewTimer();
    Look->SetInterval(10);
    // Each 10 ms tick reads Condition again. Done also turns true once the deadline passes, which
    // ends the loop with the condition still false.
    Look->OnTimer = [&] { Done = Condition() || std::chrono::steady_clock::now() > Deadline; };
    Look->SetEnabled(true);
    WidgetSet.RunUntil(Done);
    // A fresh Condition is returned rather than Done, so a loop ended by the deadline reports
    // false.
    return Condition();
}

std::wstring Win32Fixture::AnswerMessageBox(const std::function<void()> &Show)
{
    std::wstring Text;
    // Posted before the box opens, so it comes from the box's own loop.
    std::function<void()> Answer;
    // Answer is declared before it is assigned so the lambda can capture itself and repost. Until
    // a visible window of the dialog class #32770 exists, it reposts itself and runs again from
    // whichever loop is dispatching.
    Answer = [&] {
        HWND Box = nullptr;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND Window, LPARAM Found) {
                wchar_t Class[16];
                // A 16-character buffer holds "#32770"; longer class names are cut and cannot
                // match. Returning FALSE stops the enumeration at the first match.
                if (GetClassNameW(Window, Class, 16) && std::wstring_view(Class) == L"#32770" && IsWindowVisible(Window)) {
                    *reinterpret_cast<HWND *>(Found) = Window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&Box));
        if (!Box)
            return Application->WidgetSet().Post(Answer);
        for (HWND Child = GetWindow(Box, GW_CHILD); Child; Child = GetWindow(Child, GW_HWNDNEXT)) {
            wchar_t Class[16], Line[512];
            // Text is joined from every Static child of the box. Statics without text add nothing,
            // since GetWindowTextW then returns 0.
            if (GetClassNameW(Child, Class, 16) && std::wstring_view(Class) == L"Static" && GetWindowTextW(Child, Line, 512))
                Text += Line;
        }
        wchar_t Title[128] = L"";
        GetWindowTextW(Box, Title, 128);
        // The result takes the form "title: message", for example "Paver tests: cannot save
        // 'α.png'".
        Text = std::wstring(Title) + L": " + Text;
        // Posting IDOK as WM_COMMAND dismisses the box as the OK button would. Because it is
        // posted rather than sent, Answer returns before the box's loop handles it.
        PostMessageW(Box, WM_COMMAND, IDOK, 0);
    };
    Application->WidgetSet().Post(Answer);
    // Show is expected to block in the box's loop, which dispatches Answer, so Text is filled by
    // the time Show returns.
    Show();
    return Text;
}
