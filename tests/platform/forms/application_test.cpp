#include "platform/forms/form.h"
#include "tests/platform/forms/applicationfixture.h"

#include <QApplication>
#include <QTest>

#include <stdexcept>

namespace {

class StoredBeforeCreation : public TForm {
public:
    static inline StoredBeforeCreation *Global = nullptr;
    static inline bool SawItselfInGlobal = false;
    void FormCreate() override { SawItselfInGlobal = Global == this; }
};

class FailingCreation : public TForm {
public:
    void FormCreate() override { throw std::runtime_error("cannot create the bitmap"); }
};

using Application = ApplicationFixture;

TEST_F(Application, StoresTheFormBeforeItsCreationHandlerRuns)
{
    FApplication->CreateForm(StoredBeforeCreation::Global);
    EXPECT_TRUE(StoredBeforeCreation::SawItselfInGlobal);
}

TEST_F(Application, MakesTheFirstFormTheMainWindow)
{
    TForm *First = nullptr;
    TForm *Second = nullptr;
    FApplication->CreateForm(First);
    FApplication->CreateForm(Second);
    EXPECT_EQ(FApplication->MainForm(), First);
}

TEST_F(Application, ShowsAFailedCreationAndStillCreatesTheForm)
{
    QString Shown;
    AnswerNextMessageBox(Shown);
    FailingCreation *Form = nullptr;
    FApplication->CreateForm(Form);
    EXPECT_EQ(Shown, "cannot create the bitmap");
    ASSERT_NE(Form, nullptr);
    EXPECT_EQ(FApplication->MainForm(), Form);
}

// A main window and a second window, both shown once the loop runs.
class TwoWindows : public ApplicationFixture {
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        FApplication->CreateForm(Main);
        FApplication->CreateForm(Other);
        Other->show();
    }

    void RunUntilEnded(const std::function<void()> &Steps)
    {
        ApplicationFixture::RunUntilEnded([this] { return FApplication->Run(); }, Steps);
    }

    TForm *Main = nullptr;
    TForm *Other = nullptr;
};

TEST_F(TwoWindows, ShowsAnErrorFromAHandlerAndGoesOn)
{
    QString Shown;
    bool RanAfterTheError = false;
    RunUntilEnded([&] {
        AnswerNextMessageBox(Shown);
        FApplication->CallHandler([] { throw std::bad_alloc(); });
        WhenIdle([&] {
            RanAfterTheError = true;
            Main->close();
        });
    });
    EXPECT_EQ(Shown, "std::bad_alloc");
    EXPECT_TRUE(RanAfterTheError);
}

TEST_F(TwoWindows, RunBringsTheMainWindowToTheFront)
{
    bool MainBecameActive = false;
    RunUntilEnded([&] {
        MainBecameActive = QTest::qWaitForWindowActive(Main);
        Main->close();
    });
    EXPECT_TRUE(MainBecameActive);
}

TEST_F(TwoWindows, EndOnlyWhenTheMainWindowCloses)
{
    bool RunningAfterOtherClosed = false;
    RunUntilEnded([&] {
        Other->close();
        WhenIdle([&] {
            RunningAfterOtherClosed = !Other->isVisible() && Main->isVisible();
            Other->show();
            Main->close();
        });
    });
    EXPECT_TRUE(RunningAfterOtherClosed);
}

} // namespace
