/*
 * The interface's edit as a QLineEdit, text passed as UTF-8 and the selection as start and length,
 * which count QString characters rather than UTF-8 bytes; SetText also fires OnChange through
 * textChanged.
 */
#pragma once

#include "platform/forms/edit.h"
#include "platform/forms/formdescription.h"
#include "platform/qt/qtcontrol.h"

#include <QLineEdit>

class TQtEdit : public TQtControl<QLineEdit, TEdit> {
public:
    TQtEdit(QWidget &Window, const TControlDescription &Description);

    std::string Text() const override { return Utf8Text(text()); }
    void SetText(std::string_view Text) override { setText(QtText(Text)); }
    void Select(int Start, int Length) override { setSelection(Start, Length); }
    // The caret's place where nothing is selected.
    int SelStart() const override { return hasSelectedText() ? selectionStart() : cursorPosition(); }
    int SelLength() const override { return selectionLength(); }
};
