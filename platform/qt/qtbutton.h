#pragma once

#include "platform/forms/button.h"
#include "platform/forms/formdescription.h"
#include "platform/qt/qtcontrol.h"

#include <QPushButton>

class TForm;

// A button: its click runs OnClick, then ends Form's modal loop with the
// button's modal result where it has one.
class TQtButton : public TQtControl<QPushButton, TButton> {
public:
    TQtButton(QWidget &Window, TForm &Form, const TControlDescription &Description);

    std::string Caption() const override;
    void SetCaption(std::string_view Caption) override;
    void SetSwatch(std::optional<TGraphicsColor> Color) override;
    void Click() override;
};
