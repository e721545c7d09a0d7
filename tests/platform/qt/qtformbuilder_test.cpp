/*
 * Tests BuildQtForm on a bare QWidget with no TForm behind it. It checks that the window's title,
 * position and client size come from the description, that each control is found by name with its
 * geometry, tab order and settings, and that the context menu comes out as window actions. The
 * resolver passed to BuildQtForm maps handler names to functions. Counting the calls to those
 * functions shows that each name reached the right widget. A resolver that returns empty functions
 * makes the build throw.
 */
#include "platform/qt/qtformbuilder.h"

#include "platform/forms/formdescription.h"
#include "platform/forms/memo.h"
#include "tests/platform/forms/applicationfixture.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <stdexcept>

namespace {

// Derives from the fixture only to get the live application that Qt widgets need.
class QtFormBuilder : public ApplicationFixture {};

// Listed out of tab order (TabOrder 2, 1, 0, plus a label with none), so focus order has to come
// from TabOrder and not from the array.
constexpr TControlDescription Controls[] = {
    {.Kind = TControlKind::Memo, .Name = "Notes", .Left = 5, .Top = 40, .Width = 200, .Height = 100, .TabOrder = 2, .WantTabs = true,
        .ScrollBars = true},
    {.Kind = TControlKind::Button, .Name = "Second", .Left = 110, .Top = 5, .Width = 90, .Height = 25, .Caption = "&Second", .TabOrder = 1,
        .OnClick = "SecondClick"},
    {.Kind = TControlKind::Button, .Name = "First", .Left = 5, .Top = 5, .Width = 90, .Height = 25, .Caption = "&First", .TabOrder = 0},
    {.Kind = TControlKind::Label, .Name = "Note", .Left = 5, .Top = 150, .Width = 10, .Height = 10, .Caption = "A long caption",
        .AutoSize = true},
};

// The third shortcut field is expected to add Shift, giving Ctrl+Shift+C.
constexpr TMenuItemDescription Menu[] = {
    {.Name = "CopyCommandItem", .Caption = "Copy co&mmand", .ShortCut = {TShortCut::CtrlLetter, 'C', true}, .OnClick = "CopyCommandClick"},
};

constexpr TFormDescription Form{.Name = "Sample", .Caption = "Sample", .Left = 30, .Top = 40, .ClientWidth = 220, .ClientHeight = 180,
    .Controls = Controls, .ContextMenu = Menu};

// The widget after From that Tab moves the focus to.
QWidget *NextTabStop(QWidget *From)
{
    QWidget *Next = From->nextInFocusChain();
    // Skips widgets that take no Tab focus, such as labels; if no other widget takes it, the walk
    // comes back to From.
    while (Next != From && !(Next->focusPolicy() & Qt::TabFocus))
        Next = Next->nextInFocusChain();
    return Next;
}

} // namespace

TEST_F(QtFormBuilder, BuildsEachControlNamedAndConnectsItsHandlers)
{
    QWidget Window;
    int SecondClicks = 0, CopyCommands = 0;
    // Names other than the two handlers get an empty function; First has no OnClick, so it never
    // asks.
    BuildQtForm(Window, Form, [&](std::string_view Name) -> std::function<void()> {
        if (Name == "SecondClick")
            return [&] { ++SecondClicks; };
        if (Name == "CopyCommandClick")
            return [&] { ++CopyCommands; };
        return {};
    });
    EXPECT_EQ(Window.windowTitle(), "Sample");
    EXPECT_EQ(Window.pos(), QPoint(30, 40));
    EXPECT_EQ(Window.size(), QSize(220, 180));

    auto *First = Window.findChild<QPushButton *>("First");
    auto *Second = Window.findChild<QPushButton *>("Second");
    auto *Notes = Window.findChild<TMemo *>("Notes");
    auto *Note = Window.findChild<QLabel *>("Note");
    ASSERT_TRUE(First && Second && Notes && Note);
    EXPECT_EQ(Second->geometry(), QRect(110, 5, 90, 25));
    EXPECT_EQ(Second->text(), "&Second");
    // Tab goes by the order described, not by the order of the controls.
    EXPECT_EQ(NextTabStop(First), Second);
    EXPECT_EQ(NextTabStop(Second), Notes);
    EXPECT_FALSE(Notes->tabChangesFocus());
    EXPECT_EQ(Notes->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(Notes->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(Note->pos(), QPoint(5, 150));
    // AutoSize grows the label from its described width of 10 to at least the width of its
    // caption.
    EXPECT_GE(Note->width(), Note->fontMetrics().horizontalAdvance(Note->text()));

    Second->click();
    // First has no handler, so only Second's click is counted, which gives 1.
    First->click();
    EXPECT_EQ(SecondClicks, 1);

    ASSERT_EQ(Window.actions().size(), 1);
    QAction *Item = Window.actions().front();
    EXPECT_EQ(Item->objectName(), "CopyCommandItem");
    EXPECT_EQ(Item->text(), "Copy co&mmand");
    EXPECT_EQ(Item->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    EXPECT_EQ(Window.contextMenuPolicy(), Qt::ActionsContextMenu);
    Item->trigger();
    EXPECT_EQ(CopyCommands, 1);
}

TEST_F(QtFormBuilder, RefusesAHandlerTheFormLacks)
{
    QWidget Window;
    // Each name is answered with an empty function, but the description names SecondClick and
    // CopyCommandClick, so the build is expected to throw.
    EXPECT_THROW(BuildQtForm(Window, Form, [](std::string_view) { return std::function<void()>(); }), std::logic_error);
}
