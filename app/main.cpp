#include "platform/forms/application.h"
#include "platform/forms/display.h"
#include "app/paverprogram.h"

#include <iostream>

int main()
{
    if (const std::string Missing = MissingDisplay(); !Missing.empty()) {
        std::cerr << "paver: " << Missing << '\n';
        return 1;
    }
    TApplication PaverApplication;
    return RunPaverProgram();
}
