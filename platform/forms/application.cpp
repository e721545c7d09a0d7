/*
 * Keeps the one application object reachable through the global Application, set on construction
 * and cleared on destruction, and hands running, ending, message boxes and posted calls to its
 * widget set. Forms are adopted in creation order, and the first becomes the main form.
 */
#include "platform/forms/application.h"

#include "platform/forms/form.h"

#include <exception>

TApplication *Application = nullptr;

TApplication::TApplication(std::unique_ptr<TWidgetSet> WidgetSet) : FWidgetSet(std::move(WidgetSet))
{
    Application = this;
}

TApplication::~TApplication()
{
    // Popping from the back destroys the forms newest first, before the widget set member goes.
    while (!FForms.empty())
        FForms.pop_back();
    Application = nullptr;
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
        FMainForm->Show();
        FMainForm->BringToFront();
    }
    return FWidgetSet->Run();
}

void TApplication::Terminate()
{
    FWidgetSet->Terminate();
}

void TApplication::CallHandler(const std::function<void()> &Handler)
{
    // An exception unwinding through a widget set's event loop is undefined
    // behaviour (Qt) or lost (a win32 window procedure), so it stops here.
    try {
        Handler();
    } catch (const std::exception &Error) {
        ShowException(Error.what());
    } catch (...) {
        ShowException("Unknown error");
    }
}

void TApplication::ShowException(std::string_view Message)
{
    FWidgetSet->MessageBox(nullptr, TMessageKind::Error, Message);
}

void TApplication::QueueAsyncCall(std::function<void()> Work)
{
    // Posted work runs through CallHandler, so an exception it throws shows a message box instead
    // of leaving the event loop.
    FWidgetSet->Post([this, Work = std::move(Work)] { CallHandler(Work); });
}
