#pragma once

#include "platform/forms/progressdialog.h"

#include <string>

class TTestWidgetSet;

// A progress dialog's record: what it was started with, its text and
// position, and whether it is still up (started and not finished). Shown
// at once: the tests need not wait for its delay.
class TTestProgressDialog : public TProgressDialog {
public:
    explicit TTestProgressDialog(TTestWidgetSet &WidgetSet);
    ~TTestProgressDialog() override;

    void Start(std::string_view Caption, std::string_view Text, int Steps, int Delay) override;
    void SetText(std::string_view Text) override { FText = Text; }
    std::string Text() const override { return FText; }
    void SetPosition(int Step) override { FPosition = Step; }
    void Finish() override { FUp = false; }

    // As the user presses Cancel.
    void PressCancel();

    const std::string &Caption() const { return FCaption; }
    int Steps() const { return FSteps; }
    int Delay() const { return FDelay; }
    int Position() const { return FPosition; }
    bool Up() const { return FUp; }

private:
    TTestWidgetSet &FWidgetSet;
    std::string FCaption, FText;
    int FSteps = 0, FDelay = 0, FPosition = 0;
    bool FUp = false;
};
