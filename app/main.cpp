/*
 * Starts the paver program: it stops with exit code 1 where there is no display, warns of an
 * unusable scale factor, creates the application and then runs the program.
 */
#include "app/paverprogram.h"
#include "platform/forms/application.h"
#include "platform/forms/display.h"
#include "platform/forms/platformstartguard.h"
#include "platform/forms/scalefactor.h"

#include <iostream>
#include <memory>

int main()
{
    if (const std::string Missing = MissingDisplay(); !Missing.empty()) {
        std::cerr << "paver: " << Missing << '\n';
        return 1;
    }
    if (const std::string Warning = DropUnusableScaleFactor(); !Warning.empty())
        std::cerr << "paver: " << Warning << '\n';
    // The guard lives only while TApplication is constructed and ends with the lambda.
    // PaverApplication itself lives until main returns, so it outlives RunPaverProgram.
    const auto PaverApplication = [] {
        const TPlatformStartGuard Guard;
        return std::make_unique<TApplication>();
    }();
    return RunPaverProgram();
}
