/*
 * Starts the window program: help and version are answered before any display is looked for, a
 * missing display ends it with a message, and only then is the application made with its widget
 * set and the program run.
 */
#include "app/commandline.h"
#include "app/paverprogram.h"
#include "paver/paverwidgetset.h"
#include "platform/forms/application.h"

#include <algorithm>
#include <iostream>
#include <string_view>
#include <vector>

int main(int Argc, char **Argv)
{
    // Before the display is looked for: these need none.
    const std::vector<std::string_view> Arguments(Argv + std::min(Argc, 1), Argv + Argc);
    if (const auto Text = HelpOrVersionText(Arguments)) {
        // A failed write, such as to a closed pipe, exits with 1.
        if (std::cout << *Text << std::flush)
            return 0;
        std::cerr << "paver: cannot write to standard output\n";
        return 1;
    }
    if (const std::string Problem = PaverWidgetSetProblem(); !Problem.empty()) {
        std::cerr << "paver: " << Problem << '\n';
        return 1;
    }
    const TApplication PaverApplication(NewPaverWidgetSet());
    return RunPaverProgram();
}
