/*
 * Builds the messages shown when no window can be opened, from the environment variables that name
 * a display or a Qt platform. MissingDisplay answers from the environment alone, before Qt starts.
 * UnreachableDisplay is used after Qt has failed: it gives each variable's value or says it is
 * unset, then adds the same advice.
 */
#include "platform/qt/display.h"

#include "platform/runtime/quotedtext.h"

#include <cstdlib>

namespace {

// Only X11 and Wayland name the display in the environment; a program on
// Windows always has its session's desktop.
#ifdef _WIN32
constexpr bool DisplayNamedInEnvironment = false;
#else
constexpr bool DisplayNamedInEnvironment = true;
#endif

constexpr char Advice[] = "Start it from a desktop session, or set QT_QPA_PLATFORM=offscreen to run without one.";

bool IsSet(const char *Name)
{
    const char *Value = std::getenv(Name);
    // A variable set to an empty string counts as unset.
    return Value && *Value;
}

std::string Setting(const char *Name)
{
    // Gives, for example, "DISPLAY unset", or the name, "=" and the quoted value.
    return IsSet(Name) ? std::string(Name).append("=").append(QuotedText(std::getenv(Name))) : std::string(Name).append(" unset");
}

} // namespace

std::string MissingDisplay()
{
    // A named Qt platform such as offscreen needs no display, so nothing is reported missing.
    if (!DisplayNamedInEnvironment || IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"))
        return {};
    return std::string("no display: neither DISPLAY nor WAYLAND_DISPLAY is set. ").append(Advice);
}

std::string UnreachableDisplay()
{
    return "no display could be opened (" + Setting("DISPLAY") + ", " + Setting("WAYLAND_DISPLAY") + ", " +
        Setting("QT_QPA_PLATFORM") + "). " + Advice;
}
