#include "common/ltrace_unit.h"
#include "tests/platform/forms/applicationfixture.h"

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

    static QString Text() { return Trace_Form->Trace_Memo->toPlainText(); }
};

TEST_F(TraceWindow, IsShownEmptyWithItsMessenger)
{
    EXPECT_TRUE(Trace_Form->isVisible());
    EXPECT_EQ(Trace_Form->windowTitle(), "Trace");
    EXPECT_NE(M, nullptr);
    EXPECT_TRUE(Text().isEmpty());
    for (auto [Label, Caption] : {std::pair{Trace_Form->Label1, "Label1"}, {Trace_Form->Label2, "Label2"},
             {Trace_Form->Label3, "Label3"}, {Trace_Form->Label4, "Label4"}})
        EXPECT_EQ(Label->text(), Caption);
}

TEST_F(TraceWindow, LaysOutItsWidgetsAsDesigned)
{
    EXPECT_EQ(Trace_Form->pos(), QPoint(712, 144));
    EXPECT_EQ(Trace_Form->size(), QSize(276, 427));
    EXPECT_EQ(Trace_Form->Trace_Memo->geometry(), QRect(5, 76, 265, 344));
    for (auto [Label, Place] : {std::pair{Trace_Form->Label1, QPoint(13, 10)}, {Trace_Form->Label2, QPoint(15, 38)},
             {Trace_Form->Label3, QPoint(153, 12)}, {Trace_Form->Label4, QPoint(151, 32)}}) {
        EXPECT_EQ(Label->pos(), Place) << Label->text().toStdString();
        EXPECT_GE(Label->width(), Label->fontMetrics().horizontalAdvance(Label->text())) << "caption cut off";
    }
}

TEST_F(TraceWindow, HasAnEditableWrappingMemoWithoutScrollBars)
{
    TMemo *Memo = Trace_Form->Trace_Memo;
    EXPECT_FALSE(Memo->isReadOnly());
    EXPECT_EQ(Memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(Memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(Memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    Memo->setFocus();
    QTest::keyClicks(Memo, "ab");
    QTest::keyClick(Memo, Qt::Key_Return);
    QTest::keyClicks(Memo, "c");
    EXPECT_EQ(Text(), "ab\nc");
    QTest::keyClick(Memo, Qt::Key_Tab);
    EXPECT_EQ(Text(), "ab\nc") << "Tab must move the focus, not type";
}

TEST_F(TraceWindow, ScrollsEachNewLineIntoView)
{
    for (int I = 0; I < 100; ++I)
        M->Mess("line", I);
    const QScrollBar *Bar = Trace_Form->Trace_Memo->verticalScrollBar();
    EXPECT_GT(Bar->maximum(), 0);
    EXPECT_EQ(Bar->value(), Bar->maximum());
}

struct MessCase {
    const char *Name;
    QVariantList Pieces;
    QString Line;
    friend std::ostream &operator<<(std::ostream &Out, const MessCase &Case) { return Out << Case.Name; }
};

class MessJoining : public TraceWindow, public testing::WithParamInterface<MessCase> {};

TEST_P(MessJoining, AddsOneLineOfTheNonEmptyPieces)
{
    const QVariantList &P = GetParam().Pieces;
    ASSERT_EQ(P.size(), 9);
    M->Mess("first");
    M->Mess(P[0], P[1], P[2], P[3], P[4], P[5], P[6], P[7], P[8]);
    EXPECT_EQ(Text(), "first\n" + GetParam().Line);
}

const QString E;

INSTANTIATE_TEST_SUITE_P(Cases, MessJoining,
    testing::Values(MessCase{"OnPaint", {"on paint", E, E, E, E, E, E, E, E}, "on paint"},
        MessCase{"SkipsEmptyPieces", {"a", E, "b", E, E, E, E, E, E}, "a b"},
        MessCase{"KeepsAnEmptyFirstPiece", {E, "x", E, E, E, E, E, E, E}, " x"},
        MessCase{"AllEmpty", {E, E, E, E, E, E, E, E, E}, ""},
        MessCase{"AllNine", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "1 2 3 4 5 6 7 8 9"},
        MessCase{"ConvertsOtherKinds", {42, 2.5, true, E, E, E, E, E, "end"}, "42 2.5 true end"}),
    [](const testing::TestParamInfo<MessCase> &Info) { return std::string(Info.param.Name); });

} // namespace
