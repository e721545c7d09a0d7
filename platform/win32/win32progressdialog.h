#pragma once

#include "platform/forms/progressdialog.h"
#include "platform/win32/win32api.h"

// A window of a STATIC, an msctls_progress32 bar and a Cancel button over
// its owner, which it disables while shown; shown by a timer once the delay
// has passed.
class TWin32ProgressDialog final : public TProgressDialog {
public:
    TWin32ProgressDialog(HWND Owner, HFONT Font, double Scale);
    ~TWin32ProgressDialog() override;

    static void Register();

    void Start(std::string_view Caption, std::string_view Text, int Steps, int Delay) override;
    void SetText(std::string_view Text) override;
    std::string Text() const override;
    void SetPosition(int Step) override;
    void Finish() override;

private:
    static LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
    void Appear();
    void Cancel();

    HWND FOwner;
    HWND FWindow;
    HWND FText, FBar, FCancel;
    bool FShown = false;
};
