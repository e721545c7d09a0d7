#include "app/form1.h"
#include "common/ltrace_unit.h"
#include "tests/app/programfixture.h"
#include "tests/support/images.h"
#include "tests/support/tempdir.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QTest>

#include <cstring>
#include <vector>

namespace {

QRgb PavementPixel(int X, int Y)
{
    const TGraphicsColor Color = Form1->PavBmp->Canvas().Pixels(X, Y);
    return qRgb(Red(Color), Green(Color), Blue(Color));
}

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
        EXPECT_EQ(QApplication::activeWindow(), &TraceWindow());
        EXPECT_TRUE(Form1->Visible());
        EXPECT_GE(PaintLines(), 1) << "the first paint of the pavement window is logged";
        TraceWindow().close();
    });
}

TEST_F(Program, LaysOutThePavementWindowAsDesigned)
{
    RunProgram([] {
        EXPECT_EQ(Form1Window().windowTitle(), "Form1");
        EXPECT_EQ(Form1Window().pos(), QPoint(239, 133));
        EXPECT_EQ(Form1Window().size(), QSize(437, 458));
        EXPECT_EQ(Button1Widget().geometry(), QRect(344, 416, 75, 25));
        EXPECT_EQ(Button1Widget().text(), "Button1");
        TraceWindow().close();
    });
}

TEST_F(Program, ShowsTheIconOnBothWindows)
{
    RunProgram([] {
        for (QWidget *Window : {&TraceWindow(), &Form1Window()}) {
            const QList<QSize> Sizes = Window->windowIcon().availableSizes();
            for (int Size : {16, 32, 48, 64, 128, 256})
                EXPECT_TRUE(Sizes.contains(QSize(Size, Size))) << Size << " missing";
        }
        TraceWindow().close();
    });
}

TEST_F(Program, LogsEveryPaintAndKeepsThePavement)
{
    RunProgram([] {
        const int Before = PaintLines();
        const std::vector<std::uint8_t> Pavement = PavementBytes();
        for (int I = 0; I < 3; ++I)
            Form1Window().repaint();
        EXPECT_EQ(PaintLines(), Before + 3);
        EXPECT_EQ(PavementBytes(), Pavement);
        TraceWindow().close();
    });
}

TEST_F(Program, ClickMakesANewPavementAndOneRepaint)
{
    RunProgram([] {
        const int Before = PaintLines();
        const std::vector<std::uint8_t> Pavement = PavementBytes();
        QTest::mouseClick(&Button1Widget(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([Before] { return PaintLines() > Before; }));
        QTest::qWait(100);
        EXPECT_EQ(PaintLines(), Before + 1);
        EXPECT_NE(PavementBytes(), Pavement);
        TraceWindow().close();
    });
}

TEST_F(Program, DrawsThePavementUnscaledOnTheBackground)
{
    RunProgram([] {
        const QColor Background = Form1Window().palette().color(QPalette::Window);
        for (QSize Size : {QSize(437, 458), QSize(900, 700)}) {
            Form1Window().resize(Size);
            const QImage Shot = Form1Window().grab().toImage();
            bool PavementMatches = true;
            for (int Y = 0; Y < 300; ++Y)
                for (int X = 0; X < 300; ++X)
                    PavementMatches &= Shot.pixel(X, Y) == PavementPixel(X, Y);
            EXPECT_TRUE(PavementMatches) << "at size " << Size.width() << "x" << Size.height();
            for (QPoint Beyond : {QPoint(300, 0), QPoint(0, 300), QPoint(320, 150), QPoint(Size.width() - 1, 299),
                     QPoint(150, Size.height() - 60)})
                EXPECT_EQ(Shot.pixelColor(Beyond), Background) << Beyond.x() << "," << Beyond.y();
        }
        TraceWindow().close();
    });
}

TEST_F(Program, ClosingThePavementWindowOnlyHidesIt)
{
    bool StillRunning = false;
    RunProgram([&] {
        Form1Window().close();
        WhenIdle([&] {
            StillRunning = !Form1->Visible() && Trace_Form->Visible();
            TraceWindow().close();
        });
    });
    EXPECT_TRUE(StillRunning);
}

TEST_F(Program, ClosingTheTraceWindowEndsItWhileThePavementIsShown)
{
    bool PavementShown = false;
    RunProgram([&] {
        PavementShown = Form1->Visible();
        TraceWindow().close();
    });
    EXPECT_TRUE(PavementShown);
}

// What the clipboard holds as an image, as rows of R, G, B bytes.
TImage ClipboardImage()
{
    const QImage Image = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB888);
    TImage Result{Image.width(), Image.height(), {}};
    for (int Row = 0; Row < Image.height(); ++Row)
        Result.Pixels.insert(Result.Pixels.end(), Image.constScanLine(Row), Image.constScanLine(Row) + Image.width() * 3);
    return Result;
}

TEST_F(Program, ContextMenuOffersCopySaveAsAndExportWithTheirKeys)
{
    const QStringList Expected{"Copy " + QKeySequence(QKeySequence::Copy).toString(),
        "Save As… " + QKeySequence(QKeySequence::Save).toString(), "Export… Ctrl+E"};
    RunProgram([&] {
        for (const auto &[Way, Open] : MenuOpeners) {
            ActivatePavementWindow();
            QStringList Shown;
            AnswerNext<QMenu>([&Shown](QMenu &Menu) {
                Shown = ItemTexts(Menu);
                Menu.close();
            });
            Open();
            EXPECT_EQ(Shown, Expected) << Way;
        }
        TraceWindow().close();
    });
}

TEST_F(Program, CopyPutsThePavementShownOnTheClipboard)
{
    const std::vector<std::pair<const char *, std::function<void()>>> Copiers{
        {"the menu", [] {
             AnswerNext<QMenu>([](QMenu &Menu) { ChooseItem(Menu, "Copy"); });
             MenuOpeners.front().second();
         }},
        {"the key", [] {
             ActivatePavementWindow();
             QTest::keySequence(&Form1Window(), QKeySequence::Copy);
         }},
    };
    RunProgram([&] {
        for (const auto &[Way, Copy] : Copiers) {
            // A new pavement each time, so that no earlier copy can pass.
            QTest::mouseClick(&Button1Widget(), Qt::LeftButton);
            QGuiApplication::clipboard()->clear();
            Copy();
            EXPECT_EQ(ClipboardImage(), ImageOf(*Form1->PavBmp)) << Way;
        }
        TraceWindow().close();
    });
}

// Saves run Qt's own dialog (the offscreen platform has no native one),
// which the test can drive.
class SaveAs : public Program {
protected:
    static void RunProgram(const std::function<void()> &Steps)
    {
        Program::RunProgram([Steps] {
            Steps();
            TraceWindow().close();
        });
    }
};

TEST_F(SaveAs, WritesThePavementShownWhereChosenAndOpensThereNextTime)
{
    TTempDir Dir;
    RunProgram([&] {
        QString FirstProposal;
        AnswerNext<QMenu>([&](QMenu &Menu) {
            ChooseInSaveAsDialog(Dir.Path() / "pavement.png", &FirstProposal);
            ChooseItem(Menu, "Save As…");
        });
        MenuOpeners.front().second();
        EXPECT_EQ(QFileInfo(FirstProposal).fileName(), "pavement.png");
        EXPECT_EQ(ReadPng(Dir.Path() / "pavement.png").Image, ImageOf(*Form1->PavBmp));

        QTest::mouseClick(&Button1Widget(), Qt::LeftButton);
        ActivatePavementWindow();
        QString SecondProposal;
        ChooseInSaveAsDialog(Dir.Path() / "again.ppm", &SecondProposal);
        QTest::keySequence(&Form1Window(), QKeySequence::Save);
        EXPECT_EQ(SecondProposal.toStdString(), (Dir.Path() / "pavement.png").string());
        EXPECT_EQ(ParsePnm(ReadWholeFile(Dir.Path() / "again.ppm")), ImageOf(*Form1->PavBmp));
        EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"again.ppm", "pavement.png"}));
    });
}

TEST_F(SaveAs, IntoAMissingFolderShowsTheFileAndTheReasonAndLeavesNoFile)
{
    TTempDir Dir;
    const std::filesystem::path Path = Dir.Path() / "missing" / "pavement.png";
    QString Shown;
    RunProgram([&] {
        ActivatePavementWindow();
        ChooseInSaveAsDialog(Path, nullptr, [&Shown] { AnswerNextMessageBox(Shown); });
        QTest::keySequence(&Form1Window(), QKeySequence::Save);
    });
    EXPECT_TRUE(Shown.contains(QString::fromStdString(Path.string()))) << Shown.toStdString();
    EXPECT_TRUE(Shown.contains("No such file or directory")) << Shown.toStdString();
    EXPECT_TRUE(Dir.Entries().empty());
}

TEST_F(SaveAs, CancelWritesNothing)
{
    TTempDir Dir;
    RunProgram([&] {
        ActivatePavementWindow();
        AnswerNext<QFileDialog>([&](QFileDialog &Dialog) {
            Dialog.setDirectory(QString::fromStdString(Dir.Path().string()));
            Dialog.reject();
        });
        QTest::keySequence(&Form1Window(), QKeySequence::Save);
    });
    EXPECT_TRUE(Dir.Entries().empty());
}

TEST_F(SaveAs, EveryPaintUnderTheMenuAndTheDialogIsLogged)
{
    TTempDir Dir;
    RunProgram([&] {
        PaintCounter Counter;
        Form1Window().installEventFilter(&Counter);
        const int Before = PaintLines();
        AnswerNext<QMenu>([](QMenu &Menu) {
            Form1Window().repaint();
            AnswerNext<QFileDialog>([](QFileDialog &Dialog) {
                Form1Window().repaint();
                Dialog.reject();
            });
            ChooseItem(Menu, "Save As…");
        });
        MenuOpeners.front().second();
        SettleEvents();
        Form1Window().removeEventFilter(&Counter);
        EXPECT_GE(Counter.Paints, 2);
        EXPECT_EQ(PaintLines() - Before, Counter.Paints);
    });
}

} // namespace
