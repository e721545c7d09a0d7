/*
 * The interface's spin edit as a QSpinBox; value and maximum are Qt's own, so setValue clamps a
 * value beyond the range.
 */
#pragma once

#include "platform/forms/formdescription.h"
#include "platform/forms/spinedit.h"
#include "platform/qt/qtcontrol.h"

#include <QSpinBox>

class TQtSpinEdit : public TQtControl<QSpinBox, TSpinEdit> {
public:
    TQtSpinEdit(QWidget &Window, const TControlDescription &Description);

    int Value() const override { return value(); }
    void SetValue(int Value) override { setValue(Value); }
    int MaxValue() const override { return maximum(); }
    void SetMaxValue(int Value) override { setMaximum(Value); }
};
