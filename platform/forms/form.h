#pragma once

#include <QWidget>

// A top-level window of the application. Closing the main window ends the
// program; closing any other one only hides it.
class TForm : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The creation handler, run once the form is stored in its global.
    virtual void FormCreate() {}

protected:
    void closeEvent(QCloseEvent *Event) override;
};
