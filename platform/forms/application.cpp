#include "platform/forms/application.h"

#include "platform/forms/form.h"

#include <QMessageBox>

TApplication *Application = nullptr;

namespace {

int QtArgumentCount = 1;
char QtProgramName[] = "paver";
char *QtArguments[] = {QtProgramName, nullptr};

} // namespace

TApplication::TApplication() : FQtApplication(QtArgumentCount, QtArguments)
{
    Application = this;
}

TApplication::~TApplication()
{
    // Windows go before the Qt application they belong to, newest first.
    while (!FForms.empty())
        FForms.pop_back();
    Application = nullptr;
}

void TApplication::Initialize()
{
    // Only closing the main window ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TApplication::Adopt(std::unique_ptr<TForm> Form)
{
    if (!FMainForm)
        FMainForm = Form.get();
    FForms.push_back(std::move(Form));
}

int TApplication::Run()
{
    if (FMainForm) {
        FMainForm->show();
        FMainForm->raise();
        FMainForm->activateWindow();
    }
    return QApplication::exec();
}

void TApplication::Terminate()
{
    QApplication::quit();
}

void TApplication::CallHandler(const std::function<void()> &Handler)
{
    // Letting an exception unwind through Qt's event loop is undefined
    // behaviour, so it stops here.
    try {
        Handler();
    } catch (const std::exception &Error) {
        ShowException(QString::fromUtf8(Error.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown error"));
    }
}

void TApplication::ShowException(const QString &Message)
{
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), Message);
}
