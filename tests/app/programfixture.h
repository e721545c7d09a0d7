#pragma once

#include "app/form1.h"
#include "tests/platform/forms/applicationfixture.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

// What the window suites share: the whole program run, and the steps and
// checks that drive and read its windows.

// The Qt windows of the pavement window and the trace window, and Button1's.
QWidget &Form1Window();
QWidget &TraceWindow();
QPushButton &Button1Widget();

// PavBmp's pixels, row after row, without padding.
std::vector<std::uint8_t> PavementBytes();

// The lines of the trace, expecting each to be "on paint".
int PaintLines();

// Lets the event loop deliver everything pending, repaints included.
void SettleEvents();

// Runs the whole program; Steps runs from the event loop once it has started,
// and the test ends the program by closing the trace window.
class Program : public ApplicationFixture {
protected:
    static void RunProgram(const std::function<void()> &Steps);
};

// Hands the popup menu or the modal dialog that the next step opens to
// Answer, from within the event loop that shows it.
template <typename TShown>
void AnswerNext(const std::function<void(TShown &)> &Answer)
{
    QTimer::singleShot(0, [Answer] {
        QWidget *Shown = QApplication::activePopupWidget();
        if (!Shown)
            Shown = QApplication::activeModalWidget();
        auto *Widget = qobject_cast<TShown *>(Shown);
        ASSERT_NE(Widget, nullptr) << "no " << TShown::staticMetaObject.className() << " is shown";
        Answer(*Widget);
    });
}

// Each item of Menu as its text without '&', a space and its key.
QStringList ItemTexts(const QMenu &Menu);

void ChooseItem(QMenu &Menu, const QString &Text);

// The keys reach the active window; a dialog just closed may still be it.
void ActivatePavementWindow();

// The ways to open the pavement window's context menu.
extern const std::vector<std::pair<const char *, std::function<void()>>> MenuOpeners;

// Types Path, folder and name, into the Save As dialog and accepts it, then
// runs Then; Seen gets the path that the dialog proposed.
void ChooseInSaveAsDialog(const std::filesystem::path &Path, QString *Seen = nullptr, const std::function<void()> &Then = {});

// Counts the paints of the widgets it filters.
class PaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *Event) override
    {
        Paints += Event->type() == QEvent::Paint;
        return false;
    }
};
