// The Qt widget set's duties: forms built from their descriptions, every
// event through the application's handler guard, the services.
#include "platform/forms/button.h"
#include "platform/forms/checkbox.h"
#include "platform/forms/combobox.h"
#include "platform/forms/edit.h"
#include "platform/forms/floatspinedit.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/memo.h"
#include "platform/forms/menuitem.h"
#include "platform/forms/paintbox.h"
#include "platform/forms/progressdialog.h"
#include "platform/forms/savedialog.h"
#include "platform/forms/spinedit.h"
#include "platform/forms/timer.h"
#include "platform/forms/windowcanvas.h"
#include "tests/platform/forms/applicationfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <map>
#include <stdexcept>

namespace {

// Items of both combo boxes; Size starts on the first one.
constexpr std::string_view Sizes[] = {"Small", "Large"};

// Out of tab order on purpose. It also holds a label whose FocusControl names the spin edit, an
// editable combo limited to integers 1..4096, and a paint box.
constexpr TControlDescription Controls[] = {
    {.Kind = TControlKind::Memo, .Name = "Notes", .Left = 5, .Top = 40, .Width = 200, .Height = 100, .TabOrder = 2, .WantTabs = true,
        .ScrollBars = true},
    {.Kind = TControlKind::Button, .Name = "Second", .Left = 110, .Top = 5, .Width = 90, .Height = 25, .Caption = "&Second",
        .Hint = "The second one", .TabOrder = 1, .OnClick = "SecondClick", .ShortCut = {TShortCut::CtrlLetter, 'K'}},
    {.Kind = TControlKind::Button, .Name = "First", .Left = 5, .Top = 5, .Width = 90, .Height = 25, .Caption = "&First", .TabOrder = 0},
    {.Kind = TControlKind::Label, .Name = "Note", .Left = 5, .Top = 150, .Width = 10, .Height = 10, .Caption = "A long caption",
        .AutoSize = true},
    {.Kind = TControlKind::Label, .Name = "SideLabel", .Left = 5, .Top = 170, .Width = 40, .Height = 20, .Caption = "Si&de",
        .FocusControl = "Side"},
    {.Kind = TControlKind::SpinEdit, .Name = "Side", .Left = 50, .Top = 170, .Width = 80, .Height = 22, .TabOrder = 3,
        .OnChange = "Changed", .MinValue = 1, .MaxValue = 50, .Increment = 2, .Suffix = " px"},
    {.Kind = TControlKind::FloatSpinEdit, .Name = "Relief", .Left = 140, .Top = 170, .Width = 80, .Height = 22, .TabOrder = 4,
        .OnChange = "Changed", .MinValue = 0, .MaxValue = 10, .Increment = 0.5, .DecimalPlaces = 2},
    {.Kind = TControlKind::CheckBox, .Name = "Lit", .Left = 5, .Top = 200, .Width = 80, .Height = 20, .Caption = "&Lit", .TabOrder = 5,
        .OnChange = "Changed", .Checked = true},
    {.Kind = TControlKind::ComboBox, .Name = "Size", .Left = 90, .Top = 200, .Width = 80, .Height = 22, .TabOrder = 6,
        .OnChange = "Changed", .Items = Sizes},
    {.Kind = TControlKind::ComboBox, .Name = "Pixels", .Left = 180, .Top = 200, .Width = 80, .Height = 22, .TabOrder = 7,
        .OnChange = "Changed", .Items = Sizes, .Editable = true, .MinValue = 1, .MaxValue = 4096},
    {.Kind = TControlKind::Edit, .Name = "FileName", .Left = 5, .Top = 230, .Width = 200, .Height = 22, .Caption = "pavement.png",
        .TabOrder = 8, .OnChange = "Changed"},
    {.Kind = TControlKind::PaintBox, .Name = "Preview", .Left = 210, .Top = 5, .Width = 60, .Height = 60, .TabOrder = 9},
};

// Same shortcut as in the form builder test: the third field adds Shift to Ctrl+C.
constexpr TMenuItemDescription Menu[] = {
    {.Name = "CopyCommandItem", .Caption = "Copy co&mmand", .ShortCut = {TShortCut::CtrlLetter, 'C', true}, .OnClick = "CopyCommandClick"},
};

constexpr TFormDescription SampleDescription{.Name = "Sample", .Caption = "Sample", .Left = 30, .Top = 40, .ClientWidth = 280,
    .ClientHeight = 260, .Controls = Controls, .ContextMenu = Menu};

// A form that counts the calls of its handlers by name.
class TSample : public TForm {
public:
    // Main and Form are both TSample, so both resolve the same three names.
    TSample() : TForm(SampleDescription) {}
    std::function<void()> Handler(std::string_view Name) override
    {
        // Each of the three names returns a lambda that counts its calls under that name; any
        // other name gets an empty function.
        if (Name == "SecondClick" || Name == "CopyCommandClick" || Name == "Changed")
            return [this, Name] { ++Calls[std::string(Name)]; };
        return {};
    }
    // Records the canvas's device pixel ratio so a test can compare it with the window's.
    void FormPaint(TWindowCanvas &Canvas) override
    {
        ++Paints;
        PaintRatio = Canvas.DevicePixelRatio();
    }
    std::map<std::string, int> Calls;
    int Paints = 0;
    double PaintRatio = 0;
};

class QtWidgetSet : public ApplicationFixture {
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        // Main is created first and so becomes the main form; Form is a secondary window, so
        // closing it only hides it.
        FApplication->CreateForm(Main);
        FApplication->CreateForm(Form);
    }

    template <class TWidget>
    TWidget &Widget(const char *Name)
    {
        // Searches only Form's window by object name and type, and throws instead of returning
        // null so a failure names the missing widget.
        auto *Found = WindowOf(*Form).findChild<TWidget *>(Name);
        if (!Found)
            throw std::logic_error(std::string("no widget ") + Name);
        return *Found;
    }

    TSample *Main = nullptr;
    TSample *Form = nullptr;
};

// The widget after From that Tab moves the focus to.
QWidget *NextTabStop(QWidget *From)
{
    QWidget *Next = From->nextInFocusChain();
    while (Next != From && !(Next->focusPolicy() & Qt::TabFocus))
        Next = Next->nextInFocusChain();
    return Next;
}

TEST_F(QtWidgetSet, BuildsEachControlNamedAtItsPlace)
{
    QWidget &Window = WindowOf(*Form);
    EXPECT_EQ(Window.windowTitle(), "Sample");
    EXPECT_EQ(Form->Caption(), "Sample");
    EXPECT_EQ(Window.pos(), QPoint(30, 40));
    EXPECT_EQ(Window.size(), QSize(280, 260));
    EXPECT_EQ(Widget<QPushButton>("Second").geometry(), QRect(110, 5, 90, 25));
    EXPECT_EQ(Widget<QPushButton>("Second").text(), "&Second");
    EXPECT_EQ(Widget<QPushButton>("Second").toolTip(), "The second one");
    EXPECT_EQ(Form->Control<TButton>("Second").Hint(), "The second one");
    EXPECT_EQ(Widget<QPushButton>("Second").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    EXPECT_EQ(Widget<QLabel>("Note").pos(), QPoint(5, 150));
    EXPECT_GE(Widget<QLabel>("Note").width(), Widget<QLabel>("Note").fontMetrics().horizontalAdvance("A long caption"));
    EXPECT_EQ(Widget<QLabel>("SideLabel").buddy(), &Widget<QSpinBox>("Side"));
    EXPECT_EQ(Widget<QSpinBox>("Side").suffix(), " px");
    EXPECT_EQ(Widget<QSpinBox>("Side").singleStep(), 2);
    EXPECT_EQ(Widget<QDoubleSpinBox>("Relief").decimals(), 2);
    EXPECT_TRUE(Widget<QCheckBox>("Lit").isChecked());
    EXPECT_EQ(Widget<QLineEdit>("FileName").text(), "pavement.png");
    EXPECT_EQ(Widget<QComboBox>("Size").count(), 2);
    EXPECT_TRUE(Widget<QComboBox>("Pixels").isEditable());
    const QPlainTextEdit &Notes = Widget<QPlainTextEdit>("Notes");
    EXPECT_FALSE(Notes.tabChangesFocus());
    EXPECT_EQ(Notes.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(Notes.lineWrapMode(), QPlainTextEdit::NoWrap);
    // Control is expected to throw both for a name with another control type and for a name that
    // is not there.
    EXPECT_THROW(Form->Control<TLabel>("Second"), std::logic_error);
    EXPECT_THROW(Form->Control<TButton>("Missing"), std::logic_error);
    // A window without a dialog's buttons is a plain window.
    EXPECT_EQ(qobject_cast<QDialog *>(&Window), nullptr);
}

TEST_F(QtWidgetSet, TabGoesByTheDescribedOrderFromTheFirst)
{
    QWidget &First = Widget<QPushButton>("First");
    // Focus starts on the control with TabOrder 0.
    EXPECT_EQ(WindowOf(*Form).focusWidget(), &First);
    EXPECT_EQ(NextTabStop(&First), &Widget<QPushButton>("Second"));
    EXPECT_EQ(NextTabStop(&Widget<QPushButton>("Second")), &Widget<QPlainTextEdit>("Notes"));
    // Notes takes Tab as text but is still reached by Tab; after it comes Side (TabOrder 3), and
    // both labels are skipped.
    EXPECT_EQ(NextTabStop(&Widget<QPlainTextEdit>("Notes")), &Widget<QSpinBox>("Side"));
}

TEST_F(QtWidgetSet, RunsTheNamedHandlersOfClicksAndMenuItems)
{
    QTest::mouseClick(&Widget<QPushButton>("Second"), Qt::LeftButton);
    Form->Control<TButton>("Second").Click();
    Form->Control<TButton>("First").Click();
    // The real mouse click and Click() each run SecondClick, and First has no handler, so the
    // count is 2.
    EXPECT_EQ(Form->Calls["SecondClick"], 2);
    Form->Control<TButton>("Second").SetEnabled(false);
    // Called on a disabled button, so the count must stay at 2.
    Form->Control<TButton>("Second").Click();
    EXPECT_EQ(Form->Calls["SecondClick"], 2) << "a disabled button is not clicked";

    QAction &Item = *WindowOf(*Form).findChild<QAction *>("CopyCommandItem");
    EXPECT_EQ(Item.text(), "Copy co&mmand");
    EXPECT_EQ(Item.shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    EXPECT_EQ(WindowOf(*Form).contextMenuPolicy(), Qt::ActionsContextMenu);
    Item.trigger();
    Form->MenuItem("CopyCommandItem").Click();
    Form->MenuItem("CopyCommandItem").SetEnabled(false);
    Form->MenuItem("CopyCommandItem").Click();
    // trigger() and the first Click() count; the Click() after SetEnabled(false) must not, so the
    // total is 2.
    EXPECT_EQ(Form->Calls["CopyCommandClick"], 2);
}

TEST_F(QtWidgetSet, SettersRunOnChangeOnlyWhenTheValueChanges)
{
    // Returns how many OnChange calls Step caused, read from the shared Changed counter.
    const auto ChangesBy = [this](const std::function<void()> &Step) {
        const int Before = Form->Calls["Changed"];
        Step();
        return Form->Calls["Changed"] - Before;
    };
    TSpinEdit &Side = Form->Control<TSpinEdit>("Side");
    EXPECT_EQ(ChangesBy([&] { Side.SetValue(7); }), 1);
    EXPECT_EQ(ChangesBy([&] { Side.SetValue(7); }), 0);
    // 99 is above MaxValue 50, so it is clamped to 50; that differs from 7, so it is still one
    // change.
    EXPECT_EQ(ChangesBy([&] { Side.SetValue(99); }), 1);
    EXPECT_EQ(Side.Value(), 50);
    // Lowering the maximum to 20 pulls the value down from 50 to 20, and that counts as one
    // change.
    EXPECT_EQ(ChangesBy([&] { Side.SetMaxValue(20); }), 1);
    EXPECT_EQ(Side.Value(), 20);
    EXPECT_EQ(Side.MaxValue(), 20);

    TFloatSpinEdit &Relief = Form->Control<TFloatSpinEdit>("Relief");
    EXPECT_EQ(ChangesBy([&] { Relief.SetValue(2.345678); }), 1);
    // DecimalPlaces 2 rounds 2.345678 to 2.35.
    EXPECT_DOUBLE_EQ(Relief.Value(), 2.35);
    Relief.SetRange(0, 1);
    // The new range 0..1 clamps 2.35 down to 1.
    EXPECT_DOUBLE_EQ(Relief.Value(), 1);

    TCheckBox &Lit = Form->Control<TCheckBox>("Lit");
    EXPECT_EQ(ChangesBy([&] { Lit.SetChecked(false); }), 1);
    EXPECT_EQ(ChangesBy([&] { Lit.SetChecked(false); }), 0);
    EXPECT_FALSE(Lit.Checked());

    TComboBox &Size = Form->Control<TComboBox>("Size");
    EXPECT_EQ(Size.ItemIndex(), 0);
    EXPECT_EQ(ChangesBy([&] { Size.SetItemIndex(1); }), 1);
    EXPECT_EQ(Size.Text(), "Large");

    TEdit &FileName = Form->Control<TEdit>("FileName");
    EXPECT_EQ(ChangesBy([&] { FileName.SetText("dalle é.png"); }), 1);
    EXPECT_EQ(FileName.Text(), "dalle é.png");
    // Positions in UTF-16 units: "é" is one.
    FileName.Select(0, 7);
    EXPECT_EQ(FileName.SelStart(), 0);
    EXPECT_EQ(FileName.SelLength(), 7);
    EXPECT_EQ(Widget<QLineEdit>("FileName").selectedText(), "dalle é");
}

TEST_F(QtWidgetSet, AnEditableComboTakesIntegersInItsRangeOnly)
{
    TComboBox &Pixels = Form->Control<TComboBox>("Pixels");
    const int Before = Form->Calls["Changed"];
    Pixels.SetText("300");
    // 300 lies in 1..4096 and is not one of the items, so ItemIndex becomes -1.
    EXPECT_EQ(Pixels.Text(), "300");
    EXPECT_EQ(Pixels.ItemIndex(), -1);
    EXPECT_EQ(Form->Calls["Changed"], Before + 1);
    // 5000 is above the maximum and "abc" is not an integer; both are refused, so the text stays
    // 300.
    Pixels.SetText("5000");
    Pixels.SetText("abc");
    EXPECT_EQ(Pixels.Text(), "300");
    Pixels.SetItemIndex(1);
    EXPECT_EQ(Pixels.ItemIndex(), 1);
    EXPECT_EQ(Pixels.Text(), "Large");
    // Typed as a user types: the validator refuses what is out of range.
    QLineEdit &Typed = *Widget<QComboBox>("Pixels").lineEdit();
    Typed.clear();
    // Up to four digits, as many as 4096 has, are kept while typing even though 9999 is out of
    // range; the fifth 9 and the x are refused.
    QTest::keyClicks(&Typed, "99999x");
    EXPECT_EQ(Pixels.Text(), "9999");
}

TEST_F(QtWidgetSet, RepaintsDrawTheFormThroughItsPaint)
{
    Form->Show();
    // Lets the first paint of the newly shown window go through before counting.
    QApplication::processEvents();
    const int Before = Form->Paints;
    // repaint paints at once, so each call must reach FormPaint exactly once.
    WindowOf(*Form).repaint();
    WindowOf(*Form).repaint();
    EXPECT_EQ(Form->Paints, Before + 2);
    EXPECT_EQ(Form->PaintRatio, WindowOf(*Form).devicePixelRatioF());
}

TEST_F(QtWidgetSet, ClosingAWindowThatIsNotTheMainOneHidesIt)
{
    Form->Show();
    EXPECT_TRUE(Form->Visible());
    // Form is not the main form, so closing it only hides it.
    WindowOf(*Form).close();
    EXPECT_FALSE(Form->Visible());
}

// A paint box's surface, mouse and keys.
class TBox : public TForm {
public:
    TBox() : TForm(SampleDescription)
    {
        TPaintBox &Box = Control<TPaintBox>("Preview");
        // Draws a frame around the rectangle at 10,10 of size 20 and passes whether the box has
        // focus, which picks the frame's look.
        Box.OnPaint = [this](TWindowCanvas &Canvas) {
            Canvas.Frame(10, 10, 20, 20, Control<TPaintBox>("Preview").Focused());
            ++Paints;
        };
        Box.OnMouseDown = [this](int X, int Y) { Mouse.push_back("down " + std::to_string(X) + "," + std::to_string(Y)); };
        Box.OnMouseMove = [this](int X, int Y) { Mouse.push_back("move " + std::to_string(X) + "," + std::to_string(Y)); };
        Box.OnMouseUp = [this](int X, int Y) { Mouse.push_back("up " + std::to_string(X) + "," + std::to_string(Y)); };
        // Every key that reaches the handler is recorded; Home is the one key for which it returns
        // false.
        Box.OnKeyDown = [this](TKey Key) {
            Keys.push_back(Key);
            return Key != TKey::Home;
        };
    }
    std::vector<std::string> Mouse;
    std::vector<TKey> Keys;
    int Paints = 0;
};

TEST_F(QtWidgetSet, APaintBoxTellsOfTheLeftButtonAndItsKeys)
{
    TBox *Box = nullptr;
    FApplication->CreateForm(Box);
    Box->Show();
    Box->BringToFront();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&WindowOf(*Box)));
    QWidget &Surface = *WindowOf(*Box).findChild<QWidget *>("Preview");
    // StrongFocus lets the box take focus both by clicking and by Tab.
    EXPECT_EQ(Surface.focusPolicy(), Qt::StrongFocus);
    QTest::mousePress(&Surface, Qt::LeftButton, {}, {5, 6});
    QTest::mouseMove(&Surface, {20, 30});
    QTest::mouseRelease(&Surface, Qt::LeftButton, {}, {21, 31});
    QTest::mouseClick(&Surface, Qt::RightButton, {}, {7, 7});
    // Only left-button events are passed on; the right click at 7,7 leaves no entry.
    EXPECT_EQ(Box->Mouse, (std::vector<std::string>{"down 5,6", "move 20,30", "up 21,31"}));
    Surface.setFocus();
    for (Qt::Key Key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_A})
        QTest::keyClick(&Surface, Key);
    // Key_A is not among the keys passed on, so only five keys are recorded.
    EXPECT_EQ(Box->Keys, (std::vector<TKey>{TKey::Left, TKey::Right, TKey::Up, TKey::Down, TKey::Home}));
    Box->Control<TPaintBox>("Preview").SetCursor(TCursor::ClosedHand);
    EXPECT_EQ(Surface.cursor().shape(), Qt::ClosedHandCursor);
    // The width comes from the description's 60.
    EXPECT_EQ(Box->Control<TPaintBox>("Preview").Width(), 60);
    const int Before = Box->Paints;
    Surface.repaint();
    // A direct repaint must run OnPaint once.
    EXPECT_EQ(Box->Paints, Before + 1);
}

TEST_F(QtWidgetSet, APaintBoxFrameIsJustOutsideTheRectangleInTheHighlightWhenFocused)
{
    TBox *Box = nullptr;
    FApplication->CreateForm(Box);
    Box->Show();
    Box->BringToFront();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&WindowOf(*Box)));
    QWidget &Surface = *WindowOf(*Box).findChild<QWidget *>("Preview");
    Surface.setFocus();
    const QImage Shot = Surface.grab().toImage();
    const QColor Highlight = Surface.palette().color(QPalette::Highlight);
    // The rectangle is 10..29; its frame the units at 9 and 30.
    EXPECT_EQ(Shot.pixelColor(9, 15), Highlight);
    EXPECT_EQ(Shot.pixelColor(30, 15), Highlight);
    EXPECT_EQ(Shot.pixelColor(15, 9), Highlight);
    // Inside the rectangle and one unit beyond the frame are not in the highlight.
    EXPECT_NE(Shot.pixelColor(10, 15), Highlight);
    EXPECT_NE(Shot.pixelColor(8, 15), Highlight);
}

// OK is the default button with result Ok and Cancel the cancel button with result Cancel; these
// buttons make the form a dialog.
constexpr TControlDescription DialogControls[] = {
    {.Kind = TControlKind::Edit, .Name = "Text", .Left = 5, .Top = 5, .Width = 100, .Height = 22, .TabOrder = 0},
    {.Kind = TControlKind::Button, .Name = "OkButton", .Left = 5, .Top = 40, .Width = 75, .Height = 25, .Caption = "OK", .TabOrder = 1,
        .OnClick = "OkClick", .Default = true, .ModalResult = TModalResult::Ok},
    {.Kind = TControlKind::Button, .Name = "CancelButton", .Left = 90, .Top = 40, .Width = 75, .Height = 25, .Caption = "Cancel",
        .TabOrder = 2, .Cancel = true, .ModalResult = TModalResult::Cancel},
};

constexpr TFormDescription DialogDescription{.Name = "Ask", .Caption = "Ask", .ClientWidth = 180, .ClientHeight = 80, .Controls = DialogControls};

class TAsk : public TForm {
public:
    TAsk() : TForm(DialogDescription) {}
    std::function<void()> Handler(std::string_view Name) override
    {
        // OkClick records whether the form is still modal, and throws when Refuse is set.
        if (Name == "OkClick")
            return [this] {
                // Before the loop ends.
                ClickedWhileModal = Modal();
                if (Refuse)
                    throw std::runtime_error("refused");
            };
        return {};
    }
    // Counts FormClose calls; every dialog case expects exactly one.
    void FormClose() override { ++Closes; }
    bool ClickedWhileModal = false;
    bool Refuse = false;
    int Closes = 0;
};

// A named way to answer the dialog together with the result it should end with.
struct TDialogCase {
    const char *Name;
    std::function<void(QDialog &Dialog)> Answer;
    TModalResult Result;
};

// Built on QtWidgetSet so that Main and Form exist and Main can end the loop.
class DialogKeys : public QtWidgetSet, public testing::WithParamInterface<TDialogCase> {};

TEST_P(DialogKeys, EndTheModalLoopWithTheButtonsResult)
{
    TAsk *Ask = nullptr;
    FApplication->CreateForm(Ask);
    TModalResult Result = TModalResult::None;
    RunUntilEnded([this] { return FApplication->Run(); }, [&] {
        // Queued before ShowModal, so it runs inside the modal loop, where the active modal widget
        // must be a QDialog.
        WhenIdle([&] {
            auto *Dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(Dialog, nullptr);
            GetParam().Answer(*Dialog);
        });
        Result = Ask->ShowModal();
        WindowOf(*Main).close();
    });
    EXPECT_EQ(Result, GetParam().Result);
    // OkClick runs only in the cases that end with Ok; Enter reaches it through the default
    // button.
    EXPECT_EQ(Ask->ClickedWhileModal, Result == TModalResult::Ok);
    EXPECT_EQ(Ask->Closes, 1);
    EXPECT_FALSE(Ask->Visible());
}

// Enter ends with Ok through the default button, Escape with Cancel through the cancel button, the
// close box with Cancel, and clicking OK with Ok.
INSTANTIATE_TEST_SUITE_P(Cases, DialogKeys,
    testing::Values(TDialogCase{"Enter", [](QDialog &Dialog) { QTest::keyClick(Dialog.focusWidget(), Qt::Key_Return); }, TModalResult::Ok},
        TDialogCase{"Escape", [](QDialog &Dialog) { QTest::keyClick(Dialog.focusWidget(), Qt::Key_Escape); }, TModalResult::Cancel},
        TDialogCase{"CloseBox", [](QDialog &Dialog) { Dialog.close(); }, TModalResult::Cancel},
        TDialogCase{"OkClicked", [](QDialog &Dialog) { Dialog.findChild<QPushButton *>("OkButton")->click(); }, TModalResult::Ok}),
    [](const testing::TestParamInfo<TDialogCase> &Info) { return std::string(Info.param.Name); });

TEST_F(QtWidgetSet, AFailingClickKeepsTheDialogOpen)
{
    TAsk *Ask = nullptr;
    FApplication->CreateForm(Ask);
    Ask->Refuse = true;
    QString Shown;
    bool OpenAfterTheFailure = false;
    TModalResult Result = TModalResult::None;
    RunUntilEnded([this] { return FApplication->Run(); }, [&] {
        WhenIdle([&] {
            AnswerNextMessageBox(Shown);
            // OkClick throws, so the guard shows "refused" in a box that is answered by the timer
            // queued just above.
            Ask->Control<TButton>("OkButton").Click();
            // The dialog stays open and modal after its handler failed.
            OpenAfterTheFailure = Ask->Visible() && Ask->Modal();
            // Cancel then ends the loop, so ShowModal returns Cancel.
            Ask->Control<TButton>("CancelButton").Click();
        });
        Result = Ask->ShowModal();
        WindowOf(*Main).close();
    });
    EXPECT_EQ(Shown, "refused");
    EXPECT_TRUE(OpenAfterTheFailure);
    EXPECT_EQ(Result, TModalResult::Cancel);
}

TEST_F(QtWidgetSet, MessageBoxesBearTheApplicationsName)
{
    // Yes must return true and No false, and either way the title is expected to be the
    // application's name.
    for (const auto &[Button, Expected] : {std::pair{QMessageBox::Yes, true}, {QMessageBox::No, false}}) {
        QString Title;
        QTimer::singleShot(0, [&Title, Button = Button] {
            auto *Box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(Box, nullptr);
            Title = Box->windowTitle();
            Box->button(Button)->click();
        });
        EXPECT_EQ(FApplication->WidgetSet().MessageBox(Form, TMessageKind::Question, "Replace?"), Expected);
        EXPECT_EQ(Title, "paver");
    }
    QString Icon;
    QTimer::singleShot(0, [&Icon] {
        auto *Box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(Box, nullptr);
        Icon = Box->icon() == QMessageBox::Critical ? "critical" : "other";
        Box->accept();
    });
    // A null owner is accepted; the Error kind is expected to use the critical icon.
    FApplication->WidgetSet().MessageBox(nullptr, TMessageKind::Error, "failed");
    EXPECT_EQ(Icon, "critical");
}

TEST_F(QtWidgetSet, TheSaveDialogAsksAsTold)
{
    // ConfirmOverwrite false is expected to show up as the DontConfirmOverwrite option set to 1.
    const TSaveDialogOptions Options{.Title = "Save As", .FilterName = "Images", .FilterPatterns = {"*.png", "*.ppm"},
        .DefaultExt = "png", .InitialDir = QDir::tempPath().toStdString(), .FileName = "pavement.png", .ConfirmOverwrite = false};
    QStringList Seen;
    QTimer::singleShot(0, [&Seen] {
        auto *Dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(Dialog, nullptr);
        Seen << Dialog->windowTitle() << Dialog->nameFilters().join("|") << Dialog->defaultSuffix() << Dialog->directory().absolutePath()
             << QString::number(Dialog->testOption(QFileDialog::DontConfirmOverwrite)) << QString::number(Dialog->acceptMode());
        Dialog->reject();
    });
    // Rejecting the dialog yields no file name.
    EXPECT_EQ(FApplication->WidgetSet().ExecuteSaveDialog(*Form, Options), std::nullopt);
    // The filter name and patterns are joined into "Images (*.png *.ppm)", and the dialog opens in
    // save mode.
    EXPECT_EQ(Seen, QStringList({"Save As", "Images (*.png *.ppm)", "png", QDir(QDir::tempPath()).absolutePath(), "1",
                        QString::number(QFileDialog::AcceptSave)}));
}

TEST_F(QtWidgetSet, TheProgressDialogShowsOnlyAfterItsDelayAndHidesForGood)
{
    Form->Show();
    // The dialog is made as a child of Form's window, which is why findChild finds it there.
    std::unique_ptr<TProgressDialog> Progress = FApplication->WidgetSet().NewProgressDialog(*Form);
    int Cancels = 0;
    Progress->OnCancel = [&Cancels] { ++Cancels; };
    auto &Dialog = *WindowOf(*Form).findChild<QProgressDialog *>();
    // A range of 1000 with a 300 ms delay before it shows, as the check on minimumDuration
    // confirms.
    Progress->Start("Export", "Exporting a.png…", 1000, 300);
    EXPECT_EQ(Dialog.windowModality(), Qt::WindowModal);
    EXPECT_FALSE(Dialog.autoReset());
    EXPECT_EQ(Dialog.minimumDuration(), 300);
    // Its own events handled, not a time waited: a busy machine may take
    // longer than the delay to come back here.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Dialog.isVisible()) << "shown before its delay";
    EXPECT_TRUE(QTest::qWaitFor([&Dialog] { return Dialog.isVisible(); }, 5000));
    EXPECT_EQ(Dialog.windowTitle(), "Export");
    // With autoReset off, reaching the maximum of 1000 does not hide the dialog.
    Progress->SetPosition(1000);
    EXPECT_TRUE(Dialog.isVisible()) << "its end reached, it stays until finished";
    Progress->SetText("Exporting a.png…\nabout 3 s left");
    EXPECT_EQ(Progress->Text(), "Exporting a.png…\nabout 3 s left");
    // The dialog's cancel button is expected to run OnCancel once.
    Dialog.findChild<QPushButton *>()->click();
    EXPECT_EQ(Cancels, 1);

    // Finished before its delay, it never shows.
    Progress->Start("Export", "Exporting b.png…", 1000, 200);
    // Finish comes before the 200 ms delay is up; waiting 400 ms shows that it never appears.
    Progress->Finish();
    QTest::qWait(400);
    EXPECT_FALSE(Dialog.isVisible());
}

// The export that owns a progress dialog may be ended by work posted to the
// window thread; moving the bar must not run that work within.
TEST_F(QtWidgetSet, MovingTheProgressBarRunsNoPostedWork)
{
    Form->Show();
    std::unique_ptr<TProgressDialog> Progress = FApplication->WidgetSet().NewProgressDialog(*Form);
    auto &Dialog = *WindowOf(*Form).findChild<QProgressDialog *>();
    // A delay of 0, so the dialog shows as soon as events are handled.
    Progress->Start("Export", "Exporting a.png…", 10, 0);
    ASSERT_TRUE(QTest::qWaitFor([&Dialog] { return Dialog.isVisible(); }, 5000));
    bool Ran = false;
    FApplication->QueueAsyncCall([&Ran] { Ran = true; });
    // Moving the bar must not run the queued work even though it repaints the dialog.
    Progress->SetPosition(5);
    EXPECT_FALSE(Ran);
    EXPECT_EQ(Dialog.value(), 5);
    // qWaitFor handles events, so the posted work runs there.
    EXPECT_TRUE(QTest::qWaitFor([&Ran] { return Ran; }, 5000));
    Progress->Finish();
}

TEST_F(QtWidgetSet, TheTimerRunsWhileEnabled)
{
    // A new timer is disabled until SetEnabled(true).
    std::unique_ptr<TTimer> Timer = FApplication->WidgetSet().NewTimer();
    int Ticks = 0;
    Timer->OnTimer = [&] {
        // Turns itself off on the third tick; the extra 50 ms wait then shows that no fourth tick
        // comes.
        if (++Ticks == 3)
            Timer->SetEnabled(false);
    };
    Timer->SetInterval(10);
    EXPECT_FALSE(Timer->Enabled());
    Timer->SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Timer->Enabled(); }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(Ticks, 3);
}

TEST_F(QtWidgetSet, CopiesTextToTheClipboard)
{
    // Non-ASCII text such as « and » is expected to reach the clipboard unchanged.
    FApplication->WidgetSet().CopyTextToClipboard("paver-render --seed 1 « a »");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("paver-render --seed 1 « a »"));
}

} // namespace
