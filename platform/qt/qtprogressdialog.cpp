#include "platform/qt/qtprogressdialog.h"

#include "platform/forms/application.h"
#include "platform/qt/qttext.h"

TQtProgressDialog::TQtProgressDialog(QWidget &Owner) : FDialog(new QProgressDialog(&Owner))
{
    FDialog->setWindowModality(Qt::WindowModal);
    FDialog->setAutoReset(false);
    FDialog->setCancelButtonText(QStringLiteral("Cancel"));
    // Made shown: QProgressDialog starts its delay as it is made.
    FDialog->reset();
    FDialog->hide();
    QObject::connect(FDialog, &QProgressDialog::canceled, FDialog, [this] {
        if (OnCancel)
            Application->CallHandler(OnCancel);
    });
}

TQtProgressDialog::~TQtProgressDialog()
{
    delete FDialog;
}

void TQtProgressDialog::Start(std::string_view Caption, std::string_view Text, int Steps, int Delay)
{
    if (!FDialog)
        return;
    FDialog->setWindowTitle(QtText(Caption));
    FDialog->setLabelText(QtText(Text));
    // A short piece of work ends before the dialog would only flash.
    FDialog->setMinimumDuration(Delay);
    FDialog->setRange(0, Steps);
    // The first value starts the delay.
    FDialog->setValue(0);
}

void TQtProgressDialog::SetText(std::string_view Text)
{
    if (!FDialog)
        return;
    FDialog->setLabelText(QtText(Text));
}

std::string TQtProgressDialog::Text() const
{
    return FDialog ? Utf8Text(FDialog->labelText()) : std::string();
}

void TQtProgressDialog::SetPosition(int Step)
{
    if (!FDialog)
        return;
    FDialog->setValue(Step);
}

void TQtProgressDialog::Finish()
{
    if (!FDialog)
        return;
    // A reset, not just a hide: it also stops the timer that would show the
    // dialog once its delay is up, over what follows.
    FDialog->reset();
    FDialog->hide();
}
