#include "application.h"
#include "display.h"
#include "paverprogram.h"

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
