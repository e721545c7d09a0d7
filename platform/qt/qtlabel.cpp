/*
 * A label filled with its window's background, wrapping as described, and refitted to its text on
 * each new caption when auto-sized.
 */
#include "platform/qt/qtlabel.h"

TQtLabel::TQtLabel(QWidget &Window, const TControlDescription &Description)
    : TQtControl(QtText(Description.Caption), &Window), FAutoSize(Description.AutoSize)
{
    setAutoFillBackground(true);
    setWordWrap(Description.WordWrap);
}

std::string TQtLabel::Caption() const
{
    return Utf8Text(text());
}

void TQtLabel::SetCaption(std::string_view Caption)
{
    setText(QtText(Caption));
    if (FAutoSize)
        adjustSize();
}
