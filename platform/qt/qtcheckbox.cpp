/*
 * A check box with its described caption and state; toggles after building reach OnChange.
 */
#include "platform/qt/qtcheckbox.h"

TQtCheckBox::TQtCheckBox(QWidget &Window, const TControlDescription &Description)
    : TQtControl(QtText(Description.Caption), &Window)
{
    setChecked(Description.Checked);
    connect(this, &QCheckBox::toggled, this, [this] { Notify(OnChange); });
}
