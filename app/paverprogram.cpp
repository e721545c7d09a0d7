/*
 * Initializes the application, creates the trace form then Form1, and returns what Run returns.
 */
#include "app/paverprogram.h"

#include "app/form1.h"
#include "common/ltrace_unit.h"
#include "platform/forms/application.h"

int RunPaverProgram()
{
    Application->Initialize();
    Application->CreateForm(Trace_Form);
    Application->CreateForm(Form1);
    return Application->Run();
}
