#include "paverprogram.h"

#include "application.h"
#include "form1.h"
#include "ltrace_unit.h"

int RunPaverProgram()
{
    Application->Initialize();
    Application->CreateForm(Trace_Form);
    Application->CreateForm(Form1);
    return Application->Run();
}
