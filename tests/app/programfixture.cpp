#include "tests/app/programfixture.h"

#include "app/paverprogram.h"
#include "common/ltrace_unit.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

QWidget &Form1Window()
{
    return WindowOf(*Form1);
}

QWidget &TraceWindow()
{
    return WindowOf(*Trace_Form);
}

QPushButton &Button1Widget()
{
    return *Form1Window().findChild<QPushButton *>("Button1");
}

std::vector<std::uint8_t> PavementBytes()
{
    const TBitmap &Pavement = *Form1->PavBmp;
    std::vector<std::uint8_t> Bytes;
    for (int Row = 0; Row < Pavement.Height(); ++Row)
        Bytes.insert(Bytes.end(), Pavement.ScanLine(Row), Pavement.ScanLine(Row) + Pavement.Width() * 3);
    return Bytes;
}

int PaintLines()
{
    const std::vector<std::string> Lines = Trace_Form->Trace_Memo->Lines();
    for (const std::string &Line : Lines)
        EXPECT_EQ(Line, "on paint");
    return static_cast<int>(Lines.size());
}

void SettleEvents()
{
    for (int I = 0; I < 5; ++I)
        QApplication::processEvents();
}

void Program::RunProgram(const std::function<void()> &Steps)
{
    RunUntilEnded(RunPaverProgram, [Steps] {
        SettleEvents();
        Steps();
    });
}

QStringList ItemTexts(const QMenu &Menu)
{
    QStringList Texts;
    for (const QAction *Action : Menu.actions())
        Texts << Action->text().remove('&') + " " + Action->shortcut().toString();
    return Texts;
}

void ChooseItem(QMenu &Menu, const QString &Text)
{
    for (QAction *Action : Menu.actions())
        if (Action->text().remove('&') == Text) {
            QTest::mouseClick(&Menu, Qt::LeftButton, {}, Menu.actionGeometry(Action).center());
            return;
        }
    ADD_FAILURE() << "no item " << Text.toStdString();
}

void ActivatePavementWindow()
{
    Form1Window().activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == &Form1Window(); }));
}

const std::vector<std::pair<const char *, std::function<void()>>> MenuOpeners{
    {"right click on the pavement", [] { QTest::mouseClick(Form1Window().windowHandle(), Qt::RightButton, {}, {150, 150}); }},
    {"right click beside it", [] { QTest::mouseClick(Form1Window().windowHandle(), Qt::RightButton, {}, {380, 100}); }},
    {"right click on the button", [] { QTest::mouseClick(Form1Window().windowHandle(), Qt::RightButton, {}, {380, 428}); }},
    {"the menu key", [] {
         // As the platform reports the key, to the active window.
         QContextMenuEvent Event(QContextMenuEvent::Keyboard, {}, {}, {});
         QApplication::sendEvent(Form1Window().windowHandle(), &Event);
     }},
};

void ChooseInSaveAsDialog(const std::filesystem::path &Path, QString *Seen, const std::function<void()> &Then)
{
    AnswerNext<QFileDialog>([Path, Seen, Then](QFileDialog &Dialog) {
        if (Seen)
            *Seen = Dialog.selectedFiles().value(0);
        auto *NameEdit = Dialog.findChild<QLineEdit *>("fileNameEdit");
        ASSERT_NE(NameEdit, nullptr);
        // As typed, once the dialog has the keyboard: the file listed under
        // the proposed name is then no longer chosen.
        EXPECT_TRUE(QTest::qWaitFor([&Dialog] { return QApplication::activeWindow() == &Dialog; }));
        NameEdit->setFocus();
        NameEdit->setText(QString::fromStdString(Path.string()));
        QTest::keyClick(NameEdit, Qt::Key_Return);
        if (Then)
            Then();
    });
}
