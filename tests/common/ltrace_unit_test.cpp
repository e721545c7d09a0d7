#include "common/ltrace_unit.h"
#include "tests/platform/forms/applicationfixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <ostream>

namespace {

class TraceWindow : public ApplicationFixture {
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        FApplication->CreateForm(Trace_Form);
    }

    static QWidget &Window() { return WindowOf(*Trace_Form); }
    static QPlainTextEdit &Memo() { return *Window().findChild<QPlainTextEdit *>("Trace_Memo"); }
    static QString Text() { return Memo().toPlainText(); }
};

TEST_F(TraceWindow, IsShownEmptyWithItsMessenger)
{
    EXPECT_TRUE(Trace_Form->Visible());
    EXPECT_EQ(Trace_Form->Caption(), "Trace");
    EXPECT_NE(M, nullptr);
    EXPECT_TRUE(Text().isEmpty());
    EXPECT_TRUE(Trace_Form->Trace_Memo->Lines().empty());
    for (auto [Label, Caption] : {std::pair{Trace_Form->Label1, "Label1"}, {Trace_Form->Label2, "Label2"},
             {Trace_Form->Label3, "Label3"}, {Trace_Form->Label4, "Label4"}})
        EXPECT_EQ(Label->Caption(), Caption);
}

TEST_F(TraceWindow, LaysOutItsWidgetsAsDesigned)
{
    EXPECT_EQ(Window().pos(), QPoint(712, 144));
    EXPECT_EQ(Window().size(), QSize(276, 427));
    EXPECT_EQ(Memo().geometry(), QRect(5, 76, 265, 344));
    for (auto [Name, Place] : {std::pair{"Label1", QPoint(13, 10)}, {"Label2", QPoint(15, 38)}, {"Label3", QPoint(153, 12)},
             {"Label4", QPoint(151, 32)}}) {
        const auto *Label = Window().findChild<QLabel *>(Name);
        ASSERT_NE(Label, nullptr) << Name;
        EXPECT_EQ(Label->pos(), Place) << Name;
        EXPECT_GE(Label->width(), Label->fontMetrics().horizontalAdvance(Label->text())) << "caption cut off";
    }
}

TEST_F(TraceWindow, HasAnEditableWrappingMemoWithoutScrollBars)
{
    QPlainTextEdit &Edit = Memo();
    EXPECT_FALSE(Edit.isReadOnly());
    EXPECT_EQ(Edit.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(Edit.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(Edit.lineWrapMode(), QPlainTextEdit::WidgetWidth);

    Edit.setFocus();
    QTest::keyClicks(&Edit, "ab");
    QTest::keyClick(&Edit, Qt::Key_Return);
    QTest::keyClicks(&Edit, "c");
    EXPECT_EQ(Text(), "ab\nc");
    QTest::keyClick(&Edit, Qt::Key_Tab);
    EXPECT_EQ(Text(), "ab\nc") << "Tab must move the focus, not type";
    EXPECT_EQ(Trace_Form->Trace_Memo->Lines(), (std::vector<std::string>{"ab", "c"}));
}

TEST_F(TraceWindow, ScrollsEachNewLineIntoView)
{
    for (int I = 0; I < 100; ++I)
        M->Mess("line", I);
    const QScrollBar *Bar = Memo().verticalScrollBar();
    EXPECT_GT(Bar->maximum(), 0);
    EXPECT_EQ(Bar->value(), Bar->maximum());
}

struct MessCase {
    const char *Name;
    std::vector<TVariant> Pieces;
    QString Line;
    friend std::ostream &operator<<(std::ostream &Out, const MessCase &Case) { return Out << Case.Name; }
};

class MessJoining : public TraceWindow, public testing::WithParamInterface<MessCase> {};

TEST_P(MessJoining, AddsOneLineOfTheNonEmptyPieces)
{
    const std::vector<TVariant> &P = GetParam().Pieces;
    ASSERT_EQ(P.size(), 9u);
    M->Mess("first");
    M->Mess(P[0], P[1], P[2], P[3], P[4], P[5], P[6], P[7], P[8]);
    EXPECT_EQ(Text(), "first\n" + GetParam().Line);
}

const std::string E;

INSTANTIATE_TEST_SUITE_P(Cases, MessJoining,
    testing::Values(MessCase{"OnPaint", {"on paint", E, E, E, E, E, E, E, E}, "on paint"},
        MessCase{"SkipsEmptyPieces", {"a", E, "b", E, E, E, E, E, E}, "a b"},
        MessCase{"KeepsAnEmptyFirstPiece", {E, "x", E, E, E, E, E, E, E}, " x"},
        MessCase{"AllEmpty", {E, E, E, E, E, E, E, E, E}, ""},
        MessCase{"AllNine", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "1 2 3 4 5 6 7 8 9"},
        MessCase{"ConvertsOtherKinds", {42, 2.5, true, E, E, E, E, E, "end"}, "42 2.5 true end"}),
    [](const testing::TestParamInfo<MessCase> &Info) { return std::string(Info.param.Name); });

} // namespace
