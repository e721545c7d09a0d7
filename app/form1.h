#pragma once

#include "platform/forms/form.h"
#include "tiles/pavementgenerator.h"
#include "ui_form1.h"

class TWindowCanvas;

// The pavement window: shows the pavement in its top-left corner and makes a
// new one on each click of its button.
class TForm1 : public TForm, public TPavementGenerator, public Ui::TForm1 {
    Q_OBJECT

public:
    TForm1();

    // Seeds the random generator, makes the first pavement, shows the window.
    void FormCreate() override;

public slots:
    void Button1Click();

protected:
    void paintEvent(QPaintEvent *Event) override;
    void Invalidate() override;

private:
    // Logs the paint to the trace window and draws the pavement.
    void FormPaint(TWindowCanvas &Canvas);
};

extern TForm1 *Form1;
