#pragma once

#include <QApplication>

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

class TForm;

// The application object: it owns every window for the program's life, makes
// the first one created the main window, and keeps errors inside handlers.
class TApplication {
public:
    // Qt receives a fixed argument list: the program reads no command line.
    TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;
    ~TApplication();

    void Initialize();

    // Creates a form, stores it in Reference, and only then runs its
    // creation handler, so the handler may already use the global.
    template <std::derived_from<TForm> TFormClass>
    void CreateForm(TFormClass *&Reference)
    {
        auto Form = std::make_unique<TFormClass>();
        Reference = Form.get();
        Adopt(std::move(Form));
        CallHandler([&Reference] { Reference->FormCreate(); });
    }

    // Shows the main window once more, brings it to the front as the active
    // window, and runs the event loop until the application ends.
    int Run();

    void Terminate();

    TForm *MainForm() const { return FMainForm; }

    // Runs an event handler; an error escaping it is shown to the user in a
    // message box and the event loop goes on.
    void CallHandler(const std::function<void()> &Handler);

    // Shows an error to the user as one escaping a handler is shown; for
    // work that ends outside a handler, on another thread.
    void ShowException(const QString &Message);

private:
    void Adopt(std::unique_ptr<TForm> Form);

    QApplication FQtApplication;
    std::vector<std::unique_ptr<TForm>> FForms;
    TForm *FMainForm = nullptr;
};

extern TApplication *Application;
