#pragma once

#include "platform/forms/application.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/win32/win32api.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TBitmap;

// A form of a description that records the handlers its events call, its
// paints and its closes, and paints Picture, where set, at its top-left
// corner.
class TRecordingForm : public TForm {
public:
    explicit TRecordingForm(const TFormDescription &Description) : TForm(Description) {}

    std::function<void()> Handler(std::string_view Name) override;
    void FormPaint(TWindowCanvas &Canvas) override;
    void FormClose() override { ++Closes; }

    std::vector<std::string> Calls;
    int Paints = 0;
    int Closes = 0;
    const TBitmap *Picture = nullptr;
};

// A form with a control of every kind: EveryKindDescription.
class TEveryKindForm : public TRecordingForm {
public:
    TEveryKindForm();
};
extern const TFormDescription EveryKindDescription;

class TPavementForm : public TRecordingForm {
public:
    TPavementForm();
};

class TTraceForm : public TRecordingForm {
public:
    TTraceForm();
};

// A fresh application on the win32 widget set for each test.
class Win32Fixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window of a control or form.
    static HWND WindowOf(TControl &Control);
    static HWND WindowOf(TForm &Form);

    // Runs Steps from the event loop and then ends it; the test fails
    // where the loop has not ended within ten seconds.
    void RunSteps(const std::function<void()> &Steps);
    // Runs the event loop until Condition holds, for at most five seconds.
    static bool RunUntil(const std::function<bool()> &Condition);
    // The text of the next message box of this thread, answered with OK,
    // after Show has opened it.
    static std::wstring AnswerMessageBox(const std::function<void()> &Show);

    std::unique_ptr<TApplication> FApplication;
};
