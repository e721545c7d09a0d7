#pragma once

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/qt/qtcanvas.h"

#include <QCloseEvent>
#include <QPainter>

// A form's top-level window (TBase a QWidget or a QDialog): its repaints
// draw the form, and a close by the user is the form's to decide.
template <class TBase>
class TQtWindow : public TBase {
public:
    explicit TQtWindow(TForm &Form) : FForm(Form) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter Painter(this);
        TQtCanvas Canvas(Painter, *this);
        Application->CallHandler([this, &Canvas] { FForm.FormPaint(Canvas); });
    }

    void closeEvent(QCloseEvent *Event) override
    {
        // The form hides its window, ends its modal loop or the program.
        Event->ignore();
        Application->CallHandler([this] { FForm.CloseRequested(); });
    }

    TForm &FForm;
};
