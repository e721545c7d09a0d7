/*
 * Gives each test a fresh TApplication on the program's widget set, plus helpers that act from
 * inside Qt event loops. The helpers queue their work on zero-delay single-shot timers, so it runs
 * when whichever loop is current, modal ones included, next handles events. TearDown destroys the
 * application and then clears the program's globals so that no test sees another test's forms.
 */
#include "tests/platform/forms/applicationfixture.h"

#include "app/form1.h"
#include "common/ltrace_unit.h"
#include "paver/paverwidgetset.h"
#include "platform/qt/qtformpeer.h"

#include <QApplication>
#include <QMessageBox>

void ApplicationFixture::SetUp()
{
    FApplication = std::make_unique<TApplication>(NewPaverWidgetSet());
    FApplication->Initialize();
}

void ApplicationFixture::TearDown()
{
    // The application goes first, and then the globals that referred to its forms are cleared.
    FApplication.reset();
    Form1 = nullptr;
    Trace_Form = nullptr;
    M.reset();
}

void ApplicationFixture::AnswerNextMessageBox(QString &Text)
{
    // Text is captured by reference and written when the box's modal loop runs the timer, so the
    // caller's QString must still exist at that point.
    QTimer::singleShot(0, [&Text] {
        auto *Box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(Box, nullptr) << "no message box is shown";
        Text = Box->text();
        Box->accept();
    });
}

void ApplicationFixture::RunUntilEnded(const std::function<int()> &Start, const std::function<void()> &Steps,
    int TimeoutMs)
{
    bool TimedOut = false;
    // Ends a loop that the steps failed to end, so that the test fails
    // instead of hanging.
    QTimer::singleShot(TimeoutMs, [&TimedOut] {
        TimedOut = true;
        QCoreApplication::exit(0);
    });
    WhenIdle(Steps);
    // A timeout also exits with 0, so TimedOut is the only thing that tells a hung loop apart from
    // a proper end.
    EXPECT_EQ(Start(), 0);
    EXPECT_FALSE(TimedOut) << "the event loop did not end";
}

QWidget &WindowOf(const TForm &Form)
{
    // Assumes the form's peer was made by the Qt widget set, which makes it a TQtFormPeer.
    return static_cast<TQtFormPeer &>(Form.Peer()).Window();
}
