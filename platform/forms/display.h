#pragma once

#include <string>

// Why no window could be shown, or empty when a display seems reachable.
std::string MissingDisplay();

// Why Qt could not start its platform even so: which display and platform
// the environment names, and what to do.
std::string UnreachableDisplay();
