#include "platform/qt/qtfloatspinedit.h"

TQtFloatSpinEdit::TQtFloatSpinEdit(QWidget &Window, const TControlDescription &Description) : TQtControl(&Window)
{
    // The decimals first: Qt rounds the range and the value to them.
    setDecimals(Description.DecimalPlaces);
    setRange(Description.MinValue, Description.MaxValue);
    setSingleStep(Description.Increment);
    setSuffix(QtText(Description.Suffix));
    connect(this, &QDoubleSpinBox::valueChanged, this, [this] { Notify(OnChange); });
}
