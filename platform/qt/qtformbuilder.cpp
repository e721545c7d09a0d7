/*
 * Turns a form description into Qt widgets inside the form's window. The window is named, titled,
 * sized and placed first; then each control is made by its kind, named and placed, and is either
 * collected for the Tab order or taken out of it, with a Cancel button handed to the dialog
 * window. Only once every control exists does a second pass link labels to their focus controls,
 * since a focus control may be described after its label. Last, the Tab chain and first focus are
 * set and the context menu's actions added.
 */
#include "platform/qt/qtformbuilder.h"

#include "platform/forms/formdescription.h"
#include "platform/qt/qtbutton.h"
#include "platform/qt/qtcheckbox.h"
#include "platform/qt/qtcombobox.h"
#include "platform/qt/qtdialogwindow.h"
#include "platform/qt/qtedit.h"
#include "platform/qt/qtfloatspinedit.h"
#include "platform/qt/qtlabel.h"
#include "platform/qt/qtmemo.h"
#include "platform/qt/qtmenuitem.h"
#include "platform/qt/qtpaintbox.h"
#include "platform/qt/qtspinedit.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Makes the widget for one control's kind, parented to Window so that Qt deletes it with the
// window; only buttons also get the form.
QWidget *NewControl(QWidget &Window, TForm &Form, const TControlDescription &Control)
{
    switch (Control.Kind) {
    case TControlKind::Button:
        return new TQtButton(Window, Form, Control);
    case TControlKind::Label:
        return new TQtLabel(Window, Control);
    case TControlKind::Memo:
        return new TQtMemo(Window, Control);
    case TControlKind::CheckBox:
        return new TQtCheckBox(Window, Control);
    case TControlKind::ComboBox:
        return new TQtComboBox(Window, Control);
    case TControlKind::SpinEdit:
        return new TQtSpinEdit(Window, Control);
    case TControlKind::FloatSpinEdit:
        return new TQtFloatSpinEdit(Window, Control);
    case TControlKind::Edit:
        return new TQtEdit(Window, Control);
    case TControlKind::PaintBox:
        return new TQtPaintBox(Window, Control);
    }
    // Reached only for a kind value outside the listed cases.
    throw std::logic_error("unknown control kind");
}

// Finds a control by object name among the window's direct children, throwing with the form's name
// when none has it.
QWidget &NamedChild(QWidget &Window, const TFormDescription &Description, std::string_view Name)
{
    if (auto *Found = Window.findChild<QWidget *>(QtText(Name), Qt::FindDirectChildrenOnly))
        return *Found;
    throw std::logic_error(std::string(Description.Name) + " has no control " + std::string(Name));
}

} // namespace

void BuildQtForm(QWidget &Window, TForm &Form, const TFormDescription &Description)
{
    // Qt's units are already the screen's pixels over its device pixel
    // ratio; a logical resolution above 96 dpi (a larger font setting)
    // enlarges the layout with the text.
    const double Scale = Window.logicalDpiX() / 96.0;
    // Rounds to the nearest pixel: at 120 dpi Scale is 1.25, so 75 becomes 93.75 and then 94.
    const auto Scaled = [Scale](int Pixels) { return static_cast<int>(std::lround(Pixels * Scale)); };

    Window.setObjectName(QtText(Description.Name));
    Window.setWindowTitle(QtText(Description.Caption));
    Window.resize(Scaled(Description.ClientWidth), Scaled(Description.ClientHeight));
    Window.move(Scaled(Description.Left), Scaled(Description.Top));

    // Pairs of described Tab position and widget, for the controls Tab reaches.
    std::vector<std::pair<int, QWidget *>> TabOrder;
    for (const TControlDescription &Control : Description.Controls) {
        QWidget *Widget = NewControl(Window, Form, Control);
        Widget->setObjectName(QtText(Control.Name));
        Widget->setGeometry(Scaled(Control.Left), Scaled(Control.Top), Scaled(Control.Width), Scaled(Control.Height));
        if (Control.AutoSize)
            Widget->adjustSize();
        Widget->setToolTip(QtText(Control.Hint));
        // A negative TabOrder keeps the control out of Tab: one Tab would otherwise reach is left
        // focusable by click only.
        if (Control.TabOrder >= 0)
            TabOrder.emplace_back(Control.TabOrder, Widget);
        else if (Widget->focusPolicy() & Qt::TabFocus)
            Widget->setFocusPolicy(Qt::ClickFocus);
        // Only a push button in a dialog window can be its Cancel one; any other case is an error
        // in the description.
        if (Control.Cancel) {
            auto *Dialog = dynamic_cast<TQtDialogWindow *>(&Window);
            auto *Button = qobject_cast<QPushButton *>(Widget);
            if (!Dialog || !Button)
                throw std::logic_error(std::string(Control.Name) + " cannot be a dialog's Cancel button");
            Dialog->SetCancelButton(Button);
        }
    }
    // Each name given as a focus control must be a direct child, or NamedChild throws.
    for (const TControlDescription &Control : Description.Controls) {
        if (Control.FocusControl.empty())
            continue;
        auto *Label = qobject_cast<QLabel *>(&NamedChild(Window, Description, Control.Name));
        if (!Label)
            throw std::logic_error(std::string(Control.Name) + " has a focus control but is no label");
        Label->setBuddy(&NamedChild(Window, Description, Control.FocusControl));
    }

    // Stable, so equal TabOrder values keep their described order: orders 2, 0, 2 give the second
    // control, then the first, then the third.
    std::ranges::stable_sort(TabOrder, {}, &std::pair<int, QWidget *>::first);
    // Links each widget to the next in pairs; fewer than two entries make no links.
    for (std::size_t Next = 1; Next < TabOrder.size(); ++Next)
        QWidget::setTabOrder(TabOrder[Next - 1].second, TabOrder[Next].second);
    // The first in the order has the focus once the window is shown.
    if (!TabOrder.empty())
        TabOrder.front().second->setFocus();

    // The window shows its actions as a context menu only when it has menu items.
    if (!Description.ContextMenu.empty())
        Window.setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const TMenuItemDescription &Item : Description.ContextMenu)
        Window.addAction(new TQtMenuItem(Window, Item));
}
