#include "platform/forms/form.h"

#include "platform/forms/application.h"

#include <QCloseEvent>

void TForm::closeEvent(QCloseEvent *Event)
{
    Event->accept();
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}
