#include "app/form1.h"

#include "platform/forms/application.h"
#include "common/ltrace_unit.h"
#include "platform/runtime/random.h"
#include "platform/forms/windowcanvas.h"

#include <QPainter>

TForm1 *Form1 = nullptr;

TForm1::TForm1()
{
    setupUi(this);
    // uic applies only the size of a top-level form, not its place.
    move(239, 133);
}

void TForm1::FormCreate()
{
    Randomize();
    GeneratePavement();
    setVisible(true);
}

void TForm1::Button1Click()
{
    Application->CallHandler([this] { GeneratePavement(); });
}

void TForm1::paintEvent(QPaintEvent *)
{
    QPainter Painter(this);
    TWindowCanvas Canvas(Painter);
    Application->CallHandler([this, &Canvas] { FormPaint(Canvas); });
}

void TForm1::FormPaint(TWindowCanvas &Canvas)
{
    M->Mess("on paint", "", "", "", "", "", "", "", "");
    if (PavBmp)
        Canvas.Draw(0, 0, *PavBmp);
}

void TForm1::Invalidate()
{
    update();
}
