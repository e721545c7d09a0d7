#include "paverprogram.h"

#include "application.h"
#include "form1.h"
#include "ltrace_unit.h"

#include <QIcon>

namespace {

QIcon PaverIcon()
{
    QIcon Icon;
    for (int Size : {16, 32, 48, 64, 128, 256})
        Icon.addFile(QStringLiteral(":/icons/paver-%1.png").arg(Size), QSize(Size, Size));
    return Icon;
}

} // namespace

int RunPaverProgram()
{
    QApplication::setWindowIcon(PaverIcon());
    Application->Initialize();
    Application->CreateForm(Trace_Form);
    Application->CreateForm(Form1);
    return Application->Run();
}
