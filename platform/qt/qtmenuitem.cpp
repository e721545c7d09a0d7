/*
 * A context menu action named and keyed as described; its triggers reach OnClick through the
 * application, and Click does nothing while it is disabled.
 */
#include "platform/qt/qtmenuitem.h"

#include "platform/forms/application.h"
#include "platform/qt/qtkeys.h"
#include "platform/qt/qttext.h"

#include <QWidget>

TQtMenuItem::TQtMenuItem(QWidget &Window, const TMenuItemDescription &Description) : QAction(QtText(Description.Caption), &Window)
{
    setObjectName(QtText(Description.Name));
    setShortcut(QtKeys(Description.ShortCut));
    connect(this, &QAction::triggered, this, [this] {
        if (OnClick)
            Application->CallHandler(OnClick);
    });
}

void TQtMenuItem::Click()
{
    if (isEnabled())
        trigger();
}
