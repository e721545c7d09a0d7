#pragma once

#include "platform/forms/formdescription.h"
#include "platform/forms/menuitem.h"

#include <QAction>

// An item of its window's context menu, its keys working while that
// window is active.
class TQtMenuItem : public QAction, public TMenuItem {
public:
    TQtMenuItem(QWidget &Window, const TMenuItemDescription &Description);

    bool Enabled() const override { return isEnabled(); }
    void SetEnabled(bool Enabled) override { setEnabled(Enabled); }
    void Click() override;
};
