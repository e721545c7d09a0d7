/*
 * The interface's combo box as a QComboBox: an item index, and text that SetText changes only in
 * an editable box and only when it passes the integer validator.
 */
#pragma once

#include "platform/forms/combobox.h"
#include "platform/forms/formdescription.h"
#include "platform/qt/qtcontrol.h"

#include <QComboBox>

class TQtComboBox : public TQtControl<QComboBox, TComboBox> {
public:
    TQtComboBox(QWidget &Window, const TControlDescription &Description);

    int ItemIndex() const override;
    void SetItemIndex(int Index) override { setCurrentIndex(Index); }
    std::string Text() const override { return Utf8Text(currentText()); }
    void SetText(std::string_view Text) override;
};
