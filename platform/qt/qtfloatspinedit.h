/*
 * The interface's float spin edit as a QDoubleSpinBox; value and range are Qt's own, so a value
 * set is clamped to the range and rounded to the decimals.
 */
#pragma once

#include "platform/forms/floatspinedit.h"
#include "platform/forms/formdescription.h"
#include "platform/qt/qtcontrol.h"

#include <QDoubleSpinBox>

class TQtFloatSpinEdit : public TQtControl<QDoubleSpinBox, TFloatSpinEdit> {
public:
    TQtFloatSpinEdit(QWidget &Window, const TControlDescription &Description);

    double Value() const override { return value(); }
    void SetValue(double Value) override { setValue(Value); }
    void SetRange(double MinValue, double MaxValue) override { setRange(MinValue, MaxValue); }
};
