#pragma once

#include "platform/forms/formdescription.h"

#include <string>
#include <string_view>

class TControl;
class TMenuItem;

// The widget set's side of a form: its window, built from the form's
// description, with the controls and menu items it describes.
class TFormPeer {
public:
    TFormPeer() = default;
    TFormPeer(const TFormPeer &) = delete;
    TFormPeer &operator=(const TFormPeer &) = delete;
    virtual ~TFormPeer() = default;

    // Null where the description has no control or item of that name.
    virtual TControl *FindControl(std::string_view Name) = 0;
    virtual TMenuItem *FindMenuItem(std::string_view Name) = 0;

    virtual bool Visible() const = 0;
    virtual void SetVisible(bool Visible) = 0;
    // Raises the window above the others and makes it the active one.
    virtual void BringToFront() = 0;
    virtual std::string Caption() const = 0;
    // Asks for the form's paint soon, on the window thread.
    virtual void Invalidate() = 0;

    // Shows the window modal over the others and runs the event loop until
    // EndModal, or until it is closed (Cancel).
    virtual TModalResult ShowModal() = 0;
    virtual void EndModal(TModalResult Result) = 0;
};
