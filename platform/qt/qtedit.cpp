/*
 * A line edit holding its caption as text; each later change reaches OnChange.
 */
#include "platform/qt/qtedit.h"

TQtEdit::TQtEdit(QWidget &Window, const TControlDescription &Description) : TQtControl(QtText(Description.Caption), &Window)
{
    connect(this, &QLineEdit::textChanged, this, [this] { Notify(OnChange); });
}
