#pragma once

#include "platform/forms/button.h"
#include "platform/forms/formdescription.h"
#include "platform/win32/win32control.h"

class TForm;

// A BUTTON; one with a modal result ends its form's modal loop after its
// OnClick.
class TWin32Button final : public TWin32Control<TButton> {
public:
    TWin32Button(HWND Window, TWin32ToolTip &ToolTip, TForm &Form, TModalResult ModalResult);
    ~TWin32Button() override;

    std::string Caption() const override;
    void SetCaption(std::string_view Caption) override;
    void SetSwatch(std::optional<TGraphicsColor> Color) override;
    void Click() override;

    void Command(WORD Code) override;

private:
    TForm &FForm;
    TModalResult FModalResult;
    HBITMAP FSwatch = nullptr;
};
