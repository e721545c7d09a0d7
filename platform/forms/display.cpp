/*
 * Judges from the environment alone whether a display may be reachable: any one of three variables
 * set and not empty is enough.
 */
#include "platform/forms/display.h"

#include <cstdlib>

namespace {

// A variable set to an empty value counts as unset.
bool IsSet(const char *Name)
{
    const char *Value = std::getenv(Name);
    return Value && *Value;
}

} // namespace

std::string MissingDisplay()
{
    if (IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"))
        return {};
    return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set. Start it from a desktop session, "
           "or set QT_QPA_PLATFORM=offscreen to run without one.";
}
