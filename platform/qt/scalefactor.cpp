#include "platform/qt/scalefactor.h"

#include "platform/runtime/quotedtext.h"

#include <QtGlobal>

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

constexpr double SmallestScale = 0.1;
constexpr double LargestScale = 16;

} // namespace

std::string DropUnusableScaleFactor()
{
    const char *Name = "QT_SCALE_FACTOR";
    const char *Text = std::getenv(Name);
    if (!Text || !*Text)
        return {};
    // Read as Qt reads it, in the C locale whatever the user's.
    std::istringstream Reader(Text);
    Reader.imbue(std::locale::classic());
    double Factor = 0;
    const bool Number = Reader >> Factor && (Reader >> std::ws).eof();
    if (Number && std::isfinite(Factor) && Factor >= SmallestScale && Factor <= LargestScale)
        return {};
    const std::string Warning = std::string("ignoring ").append(Name).append("=").append(QuotedText(Text)) +
        ": a screen can use a scale from 0.1 to 16";
    // Qt's own, as POSIX's unsetenv is not Windows'.
    qunsetenv(Name);
    return Warning;
}
