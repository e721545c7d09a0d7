#include "applicationfixture.h"

#include "form1.h"
#include "ltrace_unit.h"

#include <QApplication>
#include <QMessageBox>

void ApplicationFixture::SetUp()
{
    FApplication = std::make_unique<TApplication>();
    FApplication->Initialize();
}

void ApplicationFixture::TearDown()
{
    FApplication.reset();
    Form1 = nullptr;
    Trace_Form = nullptr;
    M.reset();
}

void ApplicationFixture::AnswerNextMessageBox(QString &Text)
{
    QTimer::singleShot(0, [&Text] {
        auto *Box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(Box, nullptr) << "no message box is shown";
        Text = Box->text();
        Box->accept();
    });
}

void ApplicationFixture::FailAfterTimeout(bool &TimedOut, int Milliseconds)
{
    TimedOut = false;
    QTimer::singleShot(Milliseconds, [&TimedOut] {
        TimedOut = true;
        QApplication::quit();
    });
}
