#include "tests/platform/forms/applicationfixture.h"
#include "app/form1.h"
#include "common/ltrace_unit.h"
#include "app/paverprogram.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <cstring>
#include <vector>

namespace {

std::vector<std::uint8_t> PavementBytes()
{
    const TBitmap &Pavement = *Form1->PavBmp;
    std::vector<std::uint8_t> Bytes;
    for (int Row = 0; Row < Pavement.Height(); ++Row)
        Bytes.insert(Bytes.end(), Pavement.ScanLine(Row), Pavement.ScanLine(Row) + Pavement.Width() * 3);
    return Bytes;
}

QRgb PavementPixel(int X, int Y)
{
    const TGraphicsColor Color = Form1->PavBmp->Canvas().Pixels(X, Y);
    return qRgb(Red(Color), Green(Color), Blue(Color));
}

int PaintLines()
{
    const QStringList Lines = Trace_Form->Trace_Memo->toPlainText().split('\n', Qt::SkipEmptyParts);
    for (const QString &Line : Lines)
        EXPECT_EQ(Line, "on paint");
    return static_cast<int>(Lines.size());
}

// Lets the event loop deliver everything pending, repaints included.
void SettleEvents()
{
    for (int I = 0; I < 5; ++I)
        QApplication::processEvents();
}

// Runs the whole program; Steps runs from the event loop once it has started,
// and the test ends the program by closing the trace window.
class Program : public ApplicationFixture {
protected:
    static void RunProgram(const std::function<void()> &Steps)
    {
        RunUntilEnded(RunPaverProgram, [Steps] {
            SettleEvents();
            Steps();
        });
    }
};

class ShowRecorder : public QObject {
public:
    QStringList Shown;

protected:
    bool eventFilter(QObject *Object, QEvent *Event) override
    {
        auto *Widget = qobject_cast<QWidget *>(Object);
        if (Event->type() == QEvent::Show && Widget && Widget->isWindow())
            Shown << Widget->objectName();
        return false;
    }
};

TEST_F(Program, StartsWithTheTraceWindowActiveInFront)
{
    ShowRecorder Recorder;
    qApp->installEventFilter(&Recorder);
    RunProgram([&] {
        EXPECT_EQ(Recorder.Shown.mid(0, 2), QStringList({"Trace_Form", "Form1"}));
        EXPECT_EQ(Application->MainForm(), Trace_Form);
        EXPECT_EQ(QApplication::activeWindow(), Trace_Form);
        EXPECT_TRUE(Form1->isVisible());
        EXPECT_GE(PaintLines(), 1) << "the first paint of the pavement window is logged";
        Trace_Form->close();
    });
}

TEST_F(Program, LaysOutThePavementWindowAsDesigned)
{
    RunProgram([] {
        EXPECT_EQ(Form1->windowTitle(), "Form1");
        EXPECT_EQ(Form1->pos(), QPoint(239, 133));
        EXPECT_EQ(Form1->size(), QSize(437, 458));
        EXPECT_EQ(Form1->Button1->geometry(), QRect(344, 416, 75, 25));
        EXPECT_EQ(Form1->Button1->text(), "Button1");
        Trace_Form->close();
    });
}

TEST_F(Program, ShowsTheIconOnBothWindows)
{
    RunProgram([] {
        for (QWidget *Window : {static_cast<QWidget *>(Trace_Form), static_cast<QWidget *>(Form1)}) {
            const QList<QSize> Sizes = Window->windowIcon().availableSizes();
            for (int Size : {16, 32, 48, 64, 128, 256})
                EXPECT_TRUE(Sizes.contains(QSize(Size, Size))) << Size << " missing";
        }
        Trace_Form->close();
    });
}

TEST_F(Program, LogsEveryPaintAndKeepsThePavement)
{
    RunProgram([] {
        const int Before = PaintLines();
        const std::vector<std::uint8_t> Pavement = PavementBytes();
        for (int I = 0; I < 3; ++I)
            Form1->repaint();
        EXPECT_EQ(PaintLines(), Before + 3);
        EXPECT_EQ(PavementBytes(), Pavement);
        Trace_Form->close();
    });
}

TEST_F(Program, ClickMakesANewPavementAndOneRepaint)
{
    RunProgram([] {
        const int Before = PaintLines();
        const std::vector<std::uint8_t> Pavement = PavementBytes();
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([Before] { return PaintLines() > Before; }));
        QTest::qWait(100);
        EXPECT_EQ(PaintLines(), Before + 1);
        EXPECT_NE(PavementBytes(), Pavement);
        Trace_Form->close();
    });
}

TEST_F(Program, DrawsThePavementUnscaledOnTheBackground)
{
    RunProgram([] {
        const QColor Background = Form1->palette().color(QPalette::Window);
        for (QSize Size : {QSize(437, 458), QSize(900, 700)}) {
            Form1->resize(Size);
            const QImage Shot = Form1->grab().toImage();
            bool PavementMatches = true;
            for (int Y = 0; Y < 300; ++Y)
                for (int X = 0; X < 300; ++X)
                    PavementMatches &= Shot.pixel(X, Y) == PavementPixel(X, Y);
            EXPECT_TRUE(PavementMatches) << "at size " << Size.width() << "x" << Size.height();
            for (QPoint Beyond : {QPoint(300, 0), QPoint(0, 300), QPoint(320, 150), QPoint(Size.width() - 1, 299),
                     QPoint(150, Size.height() - 60)})
                EXPECT_EQ(Shot.pixelColor(Beyond), Background) << Beyond.x() << "," << Beyond.y();
        }
        Trace_Form->close();
    });
}

TEST_F(Program, ClosingThePavementWindowOnlyHidesIt)
{
    bool StillRunning = false;
    RunProgram([&] {
        Form1->close();
        WhenIdle([&] {
            StillRunning = !Form1->isVisible() && Trace_Form->isVisible();
            Trace_Form->close();
        });
    });
    EXPECT_TRUE(StillRunning);
}

TEST_F(Program, ClosingTheTraceWindowEndsItWhileThePavementIsShown)
{
    bool PavementShown = false;
    RunProgram([&] {
        PavementShown = Form1->isVisible();
        Trace_Form->close();
    });
    EXPECT_TRUE(PavementShown);
}

} // namespace
