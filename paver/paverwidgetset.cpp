#include "paver/paverwidgetset.h"

#include "platform/qt/newqtwidgetset.h"

std::unique_ptr<TWidgetSet> NewPaverWidgetSet()
{
    // The icon's sizes as icons/ makes them into a Qt resource.
    return NewQtWidgetSet(PAVER_APP_ID, ":/icons");
}
