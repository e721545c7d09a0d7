/*
 * The interface's label as a QLabel; FAutoSize keeps the described AutoSize so that SetCaption
 * knows whether to refit the label.
 */
#pragma once

#include "platform/forms/formdescription.h"
#include "platform/forms/label.h"
#include "platform/qt/qtcontrol.h"

#include <QLabel>

class TQtLabel : public TQtControl<QLabel, TLabel> {
public:
    TQtLabel(QWidget &Window, const TControlDescription &Description);

    std::string Caption() const override;
    void SetCaption(std::string_view Caption) override;

private:
    bool FAutoSize;
};
