/*
 * Gives a form its Qt window: a dialog window when any control carries a dialog's meaning, a plain
 * top-level widget otherwise, built from the description at once. Controls and menu items are
 * found by object name among the window's direct children. ShowModal runs a local event loop until
 * EndModal stores a result, hides the window and exits that loop.
 */
#include "platform/qt/qtformpeer.h"

#include "platform/forms/control.h"
#include "platform/forms/menuitem.h"
#include "platform/qt/qtdialogwindow.h"
#include "platform/qt/qtformbuilder.h"
#include "platform/qt/qttext.h"

#include <QApplication>
#include <QEventLoop>
#include <QWindow>

#include <algorithm>

namespace {

bool DescribesDialog(const TFormDescription &Description)
{
    return std::ranges::any_of(Description.Controls, [](const TControlDescription &Control) {
        return Control.Default || Control.Cancel || Control.ModalResult != TModalResult::None;
    });
}

std::unique_ptr<QWidget> NewWindow(TForm &Form, const TFormDescription &Description)
{
    if (DescribesDialog(Description))
        return std::make_unique<TQtDialogWindow>(Form);
    return std::make_unique<TQtWindow<QWidget>>(Form);
}

} // namespace

TQtFormPeer::TQtFormPeer(TForm &Form, const TFormDescription &Description) : FWindow(NewWindow(Form, Description))
{
    BuildQtForm(*FWindow, Form, Description);
}

TQtFormPeer::~TQtFormPeer() = default;

TControl *TQtFormPeer::FindControl(std::string_view Name)
{
    // Null when no direct child has the name or the child found is no TControl.
    return dynamic_cast<TControl *>(FWindow->findChild<QWidget *>(QtText(Name), Qt::FindDirectChildrenOnly));
}

TMenuItem *TQtFormPeer::FindMenuItem(std::string_view Name)
{
    return dynamic_cast<TMenuItem *>(FWindow->findChild<QAction *>(QtText(Name), Qt::FindDirectChildrenOnly));
}

bool TQtFormPeer::Visible() const
{
    return FWindow->isVisible();
}

void TQtFormPeer::SetVisible(bool Visible)
{
    FWindow->setVisible(Visible);
}

void TQtFormPeer::BringToFront()
{
    FWindow->raise();
    FWindow->activateWindow();
}

std::string TQtFormPeer::Caption() const
{
    return Utf8Text(FWindow->windowTitle());
}

void TQtFormPeer::Invalidate()
{
    FWindow->update();
}

TModalResult TQtFormPeer::ShowModal()
{
    // Kept above the window it was opened from by the window manager.
    if (QWidget *Owner = QApplication::activeWindow(); Owner && Owner != FWindow.get()) {
        // Creates the native window, so that windowHandle below is not null.
        FWindow->winId();
        FWindow->windowHandle()->setTransientParent(Owner->windowHandle());
    }
    // The result returned unless EndModal gives another first.
    FModalResult = TModalResult::Cancel;
    FWindow->setWindowModality(Qt::ApplicationModal);
    FWindow->show();
    FWindow->raise();
    FWindow->activateWindow();
    QEventLoop Loop;
    FModalLoop = &Loop;
    // Blocks here while events, the form's handlers among them, go on; EndModal's exit makes it
    // return.
    Loop.exec(QEventLoop::DialogExec);
    FModalLoop = nullptr;
    FWindow->hide();
    FWindow->setWindowModality(Qt::NonModal);
    return FModalResult;
}

void TQtFormPeer::EndModal(TModalResult Result)
{
    FModalResult = Result;
    FWindow->hide();
    // Outside ShowModal, EndModal only stores the result and hides the window.
    if (FModalLoop)
        FModalLoop->exit();
}
