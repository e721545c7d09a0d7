#pragma once

#include "platform/forms/application.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QWidget;
class TForm;

// A fresh application object on the program's widget set (Qt) for each
// test; its windows and the program's globals go with it.
class ApplicationFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs Step from the event loop once it is idle.
    static void WhenIdle(const std::function<void()> &Step) { QTimer::singleShot(0, Step); }

    // Answers the next message box, recording its text.
    static void AnswerNextMessageBox(QString &Text);

    // Starts an event loop with Start, runs Steps from it once it is idle,
    // and expects the steps to end it within TimeoutMs.
    static void RunUntilEnded(const std::function<int()> &Start, const std::function<void()> &Steps,
        int TimeoutMs = 10000);

    std::unique_ptr<TApplication> FApplication;
};

// The Qt window of Form, as the Qt widget set made it.
QWidget &WindowOf(const TForm &Form);
