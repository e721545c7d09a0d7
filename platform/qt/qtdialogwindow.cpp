/*
 * Escape: an enabled Cancel button is clicked, a disabled one does nothing, and with none the form
 * is asked to close.
 */
#include "platform/qt/qtdialogwindow.h"

#include <QPushButton>

void TQtDialogWindow::reject()
{
    if (FCancelButton && FCancelButton->isEnabled())
        FCancelButton->click();
    else if (!FCancelButton)
        Application->CallHandler([this] { FForm.CloseRequested(); });
}
