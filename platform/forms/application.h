#pragma once

#include "platform/forms/widgetset.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class TForm;

// The application object: it owns every window for the program's life, makes
// the first one created the main window, and keeps errors inside handlers.
// The windows are those of the widget set it is given.
class TApplication {
public:
    explicit TApplication(std::unique_ptr<TWidgetSet> WidgetSet);
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;
    // The forms go first, newest first, then the widget set.
    ~TApplication();

    void Initialize() {}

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
    TWidgetSet &WidgetSet() const { return *FWidgetSet; }

    // Runs an event handler; an error escaping it is shown to the user in a
    // message box and the event loop goes on.
    void CallHandler(const std::function<void()> &Handler);
    // Shows an error to the user as one escaping a handler is shown; for
    // work that ends outside a handler, on another thread.
    void ShowException(std::string_view Message);
    // Runs Work as a handler on the window thread, soon; callable from any
    // thread. Work must itself make sure that what it reaches still exists.
    void QueueAsyncCall(std::function<void()> Work);

private:
    void Adopt(std::unique_ptr<TForm> Form);

    std::unique_ptr<TWidgetSet> FWidgetSet;
    std::vector<std::unique_ptr<TForm>> FForms;
    TForm *FMainForm = nullptr;
};

extern TApplication *Application;
