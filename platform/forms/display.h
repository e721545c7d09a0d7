#pragma once

#include <string>

// Why no window could be shown, or empty when a display seems reachable.
std::string MissingDisplay();
