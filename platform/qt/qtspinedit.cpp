/*
 * An integer spin box whose range and step are the described values rounded to the nearest
 * integer: an increment of 0.5 becomes 1.
 */
#include "platform/qt/qtspinedit.h"

#include <cmath>

TQtSpinEdit::TQtSpinEdit(QWidget &Window, const TControlDescription &Description) : TQtControl(&Window)
{
    setRange(static_cast<int>(std::lround(Description.MinValue)), static_cast<int>(std::lround(Description.MaxValue)));
    setSingleStep(static_cast<int>(std::lround(Description.Increment)));
    setSuffix(QtText(Description.Suffix));
    connect(this, &QSpinBox::valueChanged, this, [this] { Notify(OnChange); });
}
