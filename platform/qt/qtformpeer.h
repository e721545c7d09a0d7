#pragma once

#include "platform/forms/formpeer.h"

#include <memory>

class QEventLoop;
class QWidget;
class TForm;

// A form's window on Qt: a top-level QWidget, or a QDialog where the form
// has a dialog's buttons (Default, Cancel, a modal result).
class TQtFormPeer : public TFormPeer {
public:
    TQtFormPeer(TForm &Form, const TFormDescription &Description);
    ~TQtFormPeer() override;

    QWidget &Window() const { return *FWindow; }

    TControl *FindControl(std::string_view Name) override;
    TMenuItem *FindMenuItem(std::string_view Name) override;

    bool Visible() const override;
    void SetVisible(bool Visible) override;
    void BringToFront() override;
    std::string Caption() const override;
    void Invalidate() override;

    // Application modal, over the active window, as QDialog::exec.
    TModalResult ShowModal() override;
    void EndModal(TModalResult Result) override;

private:
    std::unique_ptr<QWidget> FWindow;
    QEventLoop *FModalLoop = nullptr;
    TModalResult FModalResult = TModalResult::None;
};
