#pragma once

#include "platform/forms/formdescription.h"
#include "platform/forms/formpeer.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

class TControl;
class TMenuItem;
class TWindowCanvas;

// A window of the application, built by the application's widget set from
// its description, with each control's and menu item's events that the
// description names calling the form's handler of that name. Closing the main window ends the program; closing a
// modal one ends it with Cancel; closing any other one only hides it.
class TForm {
public:
    explicit TForm(const TFormDescription &Description);
    TForm(const TForm &) = delete;
    TForm &operator=(const TForm &) = delete;
    virtual ~TForm();

    // The creation handler, run once the form is stored in its global.
    virtual void FormCreate() {}
    // Draws the form's client area; runs on every repaint.
    virtual void FormPaint(TWindowCanvas &) {}
    // Runs when the form closes: hidden, or its modal loop ended.
    virtual void FormClose() {}
    // The form's handler of the event named in its description, or an
    // empty function where it has none. Looked up when the event comes, so
    // that the constructor of a derived form need not have run when its
    // window is built.
    virtual std::function<void()> Handler(std::string_view Name);

    const TFormDescription &Description() const { return FDescription; }

    // The control or menu item of that name and kind; a programming error
    // (std::logic_error) where the description has none.
    template <class TKind>
    TKind &Control(std::string_view Name)
    {
        if (auto *Found = dynamic_cast<TKind *>(Peer().FindControl(Name)))
            return *Found;
        throw std::logic_error(std::string(FDescription.Name) + " has no control " + std::string(Name) + " of that kind");
    }
    TMenuItem &MenuItem(std::string_view Name);

    bool Visible() const { return Peer().Visible(); }
    void SetVisible(bool Visible) { Peer().SetVisible(Visible); }
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    void BringToFront() { Peer().BringToFront(); }
    std::string Caption() const { return Peer().Caption(); }
    // Repaints soon: FormPaint runs from the event loop.
    void Invalidate() { Peer().Invalidate(); }

    // Shows the form modal over the others until SetModalResult, a button
    // with a modal result, or closing it (Cancel).
    TModalResult ShowModal();
    bool Modal() const { return FModal; }
    // Ends ShowModal with Result, after FormClose.
    void SetModalResult(TModalResult Result);

    // The user closes the window (its close box, Alt+F4): the main form
    // ends the program, a modal one ends with Cancel, any other one hides;
    // FormClose runs first. Widget sets call this and nothing else then.
    void CloseRequested();

    // The widget set's window.
    TFormPeer &Peer() const { return *FPeer; }

private:
    const TFormDescription &FDescription;
    std::unique_ptr<TFormPeer> FPeer;
    bool FModal = false;
};
