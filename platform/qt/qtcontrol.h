#pragma once

#include "platform/forms/application.h"
#include "platform/qt/qttext.h"

#include <QWidget>

#include <functional>
#include <string>
#include <string_view>

// A control of the interface as the Qt widget that shows it: the widget
// and the control are one object, owned by its window as Qt's children are,
// and found by its object name.
template <class TWidget, class TInterface>
class TQtControl : public TWidget, public TInterface {
public:
    using TWidget::TWidget;

    bool Enabled() const override { return this->isEnabled(); }
    void SetEnabled(bool Enabled) override { this->setEnabled(Enabled); }
    // The control's own visibility, whether or not its window is shown.
    bool Visible() const override { return !this->isHidden(); }
    void SetVisible(bool Visible) override { this->setVisible(Visible); }
    std::string Hint() const override { return Utf8Text(this->toolTip()); }
    void SetHint(std::string_view Hint) override { this->setToolTip(QtText(Hint)); }
    bool Focused() const override { return this->hasFocus(); }
    void SetFocus() override { this->setFocus(Qt::OtherFocusReason); }

protected:
    // Every event reaches the program through the application's guard.
    static void Notify(const std::function<void()> &Handler)
    {
        if (Handler)
            Application->CallHandler(Handler);
    }
};
