#include "paver/paverwidgetset.h"

#include "platform/win32/win32widgetset.h"

std::unique_ptr<TWidgetSet> NewPaverWidgetSet()
{
    // The name Qt gives its message boxes: the program's.
    return std::make_unique<TWin32WidgetSet>("paver");
}

// Windows always has a desktop to show windows on.
std::string PaverWidgetSetProblem()
{
    return {};
}
