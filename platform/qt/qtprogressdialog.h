#pragma once

#include "platform/forms/progressdialog.h"

#include <QPointer>
#include <QProgressDialog>

class QWidget;

// QProgressDialog, window modal over its owner, never reset by reaching
// its end.
class TQtProgressDialog : public TProgressDialog {
public:
    explicit TQtProgressDialog(QWidget &Owner);
    ~TQtProgressDialog() override;

    void Start(std::string_view Caption, std::string_view Text, int Steps, int Delay) override;
    void SetText(std::string_view Text) override;
    std::string Text() const override;
    void SetPosition(int Step) override;
    void Finish() override;

private:
    // Also the owner's: whichever of the two goes first takes it along.
    QPointer<QProgressDialog> FDialog;
};
