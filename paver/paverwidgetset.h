#pragma once

#include "platform/forms/widgetset.h"

#include <memory>
#include <string>

// The widget set the window program runs on, made with the program's
// desktop entry and icon: Qt's (paverwidgetset.cpp), or on Windows its own
// controls' (paverwidgetset_windows.cpp).
std::unique_ptr<TWidgetSet> NewPaverWidgetSet();

// Why the widget set cannot start here (no display), or empty; a warning
// it can start with is printed on standard error.
std::string PaverWidgetSetProblem();
