/*
 * Registers each progress dialog with its widget set for its lifetime, so ProgressDialogs lists
 * the ones alive. Start resets the position and puts the dialog up; PressCancel runs OnCancel only
 * while it is up.
 */
#include "tests/testwidgetset/testprogressdialog.h"

#include "platform/forms/application.h"
#include "tests/testwidgetset/testwidgetset.h"

TTestProgressDialog::TTestProgressDialog(TTestWidgetSet &WidgetSet) : FWidgetSet(WidgetSet)
{
    FWidgetSet.ProgressDialogMade(this);
}

TTestProgressDialog::~TTestProgressDialog()
{
    FWidgetSet.ProgressDialogGone(this);
}

void TTestProgressDialog::Start(std::string_view Caption, std::string_view Text, int Steps, int Delay)
{
    FCaption = Caption;
    FText = Text;
    FSteps = Steps;
    FDelay = Delay;
    FPosition = 0;
    FUp = true;
}

void TTestProgressDialog::PressCancel()
{
    if (FUp && OnCancel)
        Application->CallHandler(OnCancel);
}
