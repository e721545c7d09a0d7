#include "paver/paverwidgetset.h"

#include "platform/qt/display.h"
#include "platform/qt/newqtwidgetset.h"
#include "platform/qt/scalefactor.h"

#include <iostream>

std::unique_ptr<TWidgetSet> NewPaverWidgetSet()
{
    // The icon's sizes as icons/ makes them into a Qt resource.
    return NewQtWidgetSet(PAVER_APP_ID, ":/icons");
}

std::string PaverWidgetSetProblem()
{
    if (std::string Missing = MissingDisplay(); !Missing.empty())
        return Missing;
    if (const std::string Warning = DropUnusableScaleFactor(); !Warning.empty())
        std::cerr << "paver: " << Warning << '\n';
    return {};
}
