#pragma once

#include "platform/qt/qtwindow.h"

#include <QDialog>

class QPushButton;

// The window of a form with Default or Cancel buttons or buttons with a
// modal result: Enter presses its default button, Escape its Cancel one
// (or closes it, where it has none).
class TQtDialogWindow : public TQtWindow<QDialog> {
public:
    using TQtWindow::TQtWindow;

    void SetCancelButton(QPushButton *Button) { FCancelButton = Button; }

    // Escape: Qt's own would end the dialog with no word to the form.
    void reject() override;

private:
    QPushButton *FCancelButton = nullptr;
};
