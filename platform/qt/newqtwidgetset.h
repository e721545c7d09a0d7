#pragma once

#include "platform/forms/widgetset.h"

#include <memory>
#include <string_view>

// The Qt widget set, for a program that includes no Qt header: the desktop
// entry's name and the folder of the icon's PNG files (a Qt resource's
// ":/icons"). Qt's failure to start its platform ends the program with one
// line on standard error (see platformstartguard.h).
std::unique_ptr<TWidgetSet> NewQtWidgetSet(std::string_view DesktopFileName, std::string_view IconFolder);
