/*
 * Builds the Qt widget set under a start guard that lives only until construction returns, and
 * held messages are released then.
 */
#include "platform/qt/newqtwidgetset.h"

#include "platform/qt/platformstartguard.h"
#include "platform/qt/qtwidgetset.h"

std::unique_ptr<TWidgetSet> NewQtWidgetSet(std::string_view DesktopFileName, std::string_view IconFolder)
{
    const TPlatformStartGuard Guard;
    return std::make_unique<TQtWidgetSet>(DesktopFileName, IconFolder);
}
