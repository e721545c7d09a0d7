/*
 * Closing the main form ends the application; other forms just close.
 */
#include "form.h"

#include "application.h"

#include <QCloseEvent>

void TForm::closeEvent(QCloseEvent *Event)
{
    Event->accept();
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}
