#include "applicationfixture.h"
#include "form.h"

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

TEST_F(Application, ShowsAnErrorFromAHandlerAndGoesOn)
{
    TForm *Main = nullptr;
    FApplication->CreateForm(Main);
    QString Shown;
    bool RanAfterTheError = false;
    bool TimedOut = false;
    FailAfterTimeout(TimedOut);
    WhenIdle([&] {
        AnswerNextMessageBox(Shown);
        FApplication->CallHandler([] { throw std::bad_alloc(); });
        WhenIdle([&] {
            RanAfterTheError = true;
            Main->close();
        });
    });
    FApplication->Run();
    EXPECT_FALSE(TimedOut);
    EXPECT_EQ(Shown, "std::bad_alloc");
    EXPECT_TRUE(RanAfterTheError);
}

TEST_F(Application, RunBringsTheMainWindowToTheFront)
{
    TForm *Main = nullptr;
    TForm *Other = nullptr;
    FApplication->CreateForm(Main);
    FApplication->CreateForm(Other);
    Other->show();
    bool TimedOut = false;
    FailAfterTimeout(TimedOut);
    bool MainBecameActive = false;
    WhenIdle([&] {
        MainBecameActive = QTest::qWaitForWindowActive(Main);
        Main->close();
    });
    FApplication->Run();
    EXPECT_FALSE(TimedOut);
    EXPECT_TRUE(MainBecameActive);
}

TEST_F(Application, EndsOnlyWhenTheMainWindowCloses)
{
    TForm *Main = nullptr;
    TForm *Other = nullptr;
    FApplication->CreateForm(Main);
    FApplication->CreateForm(Other);
    Other->show();
    bool TimedOut = false;
    bool RunningAfterOtherClosed = false;
    FailAfterTimeout(TimedOut);
    WhenIdle([&] {
        Other->close();
        WhenIdle([&] {
            RunningAfterOtherClosed = !Other->isVisible() && Main->isVisible();
            Other->show();
            Main->close();
        });
    });
    FApplication->Run();
    EXPECT_FALSE(TimedOut);
    EXPECT_TRUE(RunningAfterOtherClosed);
}

} // namespace
