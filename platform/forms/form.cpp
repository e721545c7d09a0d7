/*
 * Builds a form's window through the application's widget set, then ties each described control's
 * and menu item's event to the form's handler of the name the description gives. The constructor
 * needs the peer before anything else, because Control and MenuItem find their objects through it.
 * ShowModal, SetModalResult and CloseRequested share FModal, which tells a close request whether
 * it ends a modal loop or hides the window or ends the program.
 */
#include "platform/forms/form.h"

#include "platform/forms/application.h"
#include "platform/forms/button.h"
#include "platform/forms/checkbox.h"
#include "platform/forms/combobox.h"
#include "platform/forms/edit.h"
#include "platform/forms/floatspinedit.h"
#include "platform/forms/menuitem.h"
#include "platform/forms/spinedit.h"

namespace {

// Calls the form's handler of that name, looked up as the event comes.
std::function<void()> NamedHandler(TForm &Form, std::string_view Name)
{
    // An empty name leaves the event with an empty function, so nothing runs and nothing throws.
    if (Name.empty())
        return {};
    // Form is captured by reference, so the returned function must not run after the form is
    // destroyed.
    return [&Form, Name] {
        const std::function<void()> Handler = Form.Handler(Name);
        // A name with no handler is reported only when the event fires, not when the form is
        // built.
        if (!Handler)
            throw std::logic_error(std::string(Form.Description().Name) + " has no handler " + std::string(Name));
        Handler();
    };
}

// Control<TKind> throws std::logic_error when the named control is missing or is of another kind.
template <class TKind>
void ConnectChange(TForm &Form, const TControlDescription &Control)
{
    Form.Control<TKind>(Control.Name).OnChange = NamedHandler(Form, Control.OnChange);
}

} // namespace

// FPeer comes after FDescription in the class, so it is built first in the initialiser list and is
// ready before the body looks up controls.
TForm::TForm(const TFormDescription &Description)
    : FDescription(Description), FPeer(Application->WidgetSet().NewForm(*this, Description))
{
    for (const TControlDescription &Described : Description.Controls) {
        switch (Described.Kind) {
        case TControlKind::Button:
            Control<TButton>(Described.Name).OnClick = NamedHandler(*this, Described.OnClick);
            break;
        case TControlKind::CheckBox:
            ConnectChange<TCheckBox>(*this, Described);
            break;
        case TControlKind::ComboBox:
            ConnectChange<TComboBox>(*this, Described);
            break;
        case TControlKind::SpinEdit:
            ConnectChange<TSpinEdit>(*this, Described);
            break;
        case TControlKind::FloatSpinEdit:
            ConnectChange<TFloatSpinEdit>(*this, Described);
            break;
        case TControlKind::Edit:
            ConnectChange<TEdit>(*this, Described);
            break;
        // These kinds have no described events to connect.
        case TControlKind::Label:
        case TControlKind::Memo:
        case TControlKind::PaintBox:
            break;
        }
    }
    for (const TMenuItemDescription &Item : Description.ContextMenu)
        MenuItem(Item.Name).OnClick = NamedHandler(*this, Item.OnClick);
}

TForm::~TForm() = default;

std::function<void()> TForm::Handler(std::string_view)
{
    return {};
}

TMenuItem &TForm::MenuItem(std::string_view Name)
{
    if (TMenuItem *Found = Peer().FindMenuItem(Name))
        return *Found;
    throw std::logic_error(std::string(FDescription.Name) + " has no menu item " + std::string(Name));
}

TModalResult TForm::ShowModal()
{
    // FModal stays true only while the peer's loop runs, so a close request during it ends the
    // loop with Cancel.
    FModal = true;
    const TModalResult Result = Peer().ShowModal();
    FModal = false;
    return Result;
}

void TForm::SetModalResult(TModalResult Result)
{
    // FormClose runs before EndModal, while the form is still inside its modal loop.
    FormClose();
    Peer().EndModal(Result);
}

void TForm::CloseRequested()
{
    if (FModal)
        return SetModalResult(TModalResult::Cancel);
    FormClose();
    // Only the main form ends the program; every other form that is not modal is just hidden.
    if (Application->MainForm() == this)
        Application->Terminate();
    else
        Hide();
}
