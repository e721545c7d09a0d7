/*
 * The interface's check box as a QCheckBox whose checked state is Qt's own, so setting a new state
 * also fires the toggle handler.
 */
#pragma once

#include "platform/forms/checkbox.h"
#include "platform/forms/formdescription.h"
#include "platform/qt/qtcontrol.h"

#include <QCheckBox>

class TQtCheckBox : public TQtControl<QCheckBox, TCheckBox> {
public:
    TQtCheckBox(QWidget &Window, const TControlDescription &Description);

    bool Checked() const override { return isChecked(); }
    void SetChecked(bool Checked) override { setChecked(Checked); }
};
