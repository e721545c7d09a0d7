#pragma once

#include "platform/forms/widgetset.h"

#include <memory>

// The widget set the window program runs on, made with the program's
// desktop entry and icon.
std::unique_ptr<TWidgetSet> NewPaverWidgetSet();
