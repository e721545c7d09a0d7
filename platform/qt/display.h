#pragma once

#include <string>

// Why no window could be shown, or empty when a display seems reachable:
// on X11 and Wayland when the environment names no display and no Qt
// platform; on Windows never.
std::string MissingDisplay();

// Why Qt could not start its platform even so: which display and platform
// the environment names, and what to do.
std::string UnreachableDisplay();
