/*
 * Tests how TApplication creates forms, picks the main form, shows errors and ends its event loop.
 * Forms come from CreateForm, which fills in the caller's pointer. An exception from FormCreate or
 * from a handler is expected to show up as a message box whose text the test records. The
 * TwoWindows tests start Run through RunUntilEnded and take their steps from inside that loop.
 * Each of those tests must close the main window to end the loop. Message boxes are answered by a
 * timer that is queued just before the call that opens them.
 */
#include "platform/forms/form.h"
#include "tests/platform/forms/applicationfixture.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <stdexcept>
#include <thread>

namespace {

// A 100 by 80 client area with no controls, shared by every form class in this file.
constexpr TFormDescription Plain{.Name = "Plain", .Caption = "Plain", .ClientWidth = 100, .ClientHeight = 80, .Controls = {}};

class PlainForm : public TForm {
public:
    PlainForm() : TForm(Plain) {}
};

// CreateForm is handed Global itself, so this class can see whether the pointer was written before
// FormCreate ran.
class StoredBeforeCreation : public PlainForm {
public:
    static inline StoredBeforeCreation *Global = nullptr;
    static inline bool SawItselfInGlobal = false;
    void FormCreate() override { SawItselfInGlobal = Global == this; }
};

class FailingCreation : public PlainForm {
public:
    // Throws from FormCreate so the test can check that creation reports the error and still keeps
    // the form.
    void FormCreate() override { throw std::runtime_error("cannot create the bitmap"); }
};

using Application = ApplicationFixture;

TEST_F(Application, StoresTheFormBeforeItsCreationHandlerRuns)
{
    // CreateForm writes the new form into Global, and FormCreate compares Global with this while
    // it runs.
    FApplication->CreateForm(StoredBeforeCreation::Global);
    EXPECT_TRUE(StoredBeforeCreation::SawItselfInGlobal);
}

TEST_F(Application, MakesTheFirstFormTheMainWindow)
{
    PlainForm *First = nullptr;
    PlainForm *Second = nullptr;
    FApplication->CreateForm(First);
    FApplication->CreateForm(Second);
    // Two forms are created, and only the first one becomes MainForm.
    EXPECT_EQ(FApplication->MainForm(), First);
}

TEST_F(Application, ShowsAFailedCreationAndStillCreatesTheForm)
{
    QString Shown;
    // Queued before CreateForm so that the timer fires inside the message box's own modal loop.
    AnswerNextMessageBox(Shown);
    FailingCreation *Form = nullptr;
    FApplication->CreateForm(Form);
    EXPECT_EQ(Shown, "cannot create the bitmap");
    // A failed FormCreate still leaves the form made and, being the first one, the main form.
    ASSERT_NE(Form, nullptr);
    EXPECT_EQ(FApplication->MainForm(), Form);
}

// A main window and a second window, both shown once the loop runs.
class TwoWindows : public ApplicationFixture {
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        // Main is created first so that it becomes the main form; Other is shown so both windows
        // are up once Run starts.
        FApplication->CreateForm(Main);
        FApplication->CreateForm(Other);
        Other->Show();
    }

    void RunUntilEnded(const std::function<void()> &Steps)
    {
        // Start is the application's Run, so the steps run inside its loop, and that loop ends
        // when the main window closes.
        ApplicationFixture::RunUntilEnded([this] { return FApplication->Run(); }, Steps);
    }

    PlainForm *Main = nullptr;
    PlainForm *Other = nullptr;
};

TEST_F(TwoWindows, ShowsAnErrorFromAHandlerAndGoesOn)
{
    QString Shown;
    bool RanAfterTheError = false;
    RunUntilEnded([&] {
        AnswerNextMessageBox(Shown);
        // The handler guard is expected to catch the exception and show it in a box; the idle step
        // after it proves the loop goes on.
        FApplication->CallHandler([] { throw std::bad_alloc(); });
        WhenIdle([&] {
            RanAfterTheError = true;
            WindowOf(*Main).close();
        });
    });
    EXPECT_EQ(Shown, "std::bad_alloc");
    EXPECT_TRUE(RanAfterTheError);
}

TEST_F(TwoWindows, RunBringsTheMainWindowToTheFront)
{
    bool MainBecameActive = false;
    RunUntilEnded([&] {
        MainBecameActive = QTest::qWaitForWindowActive(&WindowOf(*Main));
        WindowOf(*Main).close();
    });
    EXPECT_TRUE(MainBecameActive);
}

TEST_F(TwoWindows, EndOnlyWhenTheMainWindowCloses)
{
    bool RunningAfterOtherClosed = false;
    RunUntilEnded([&] {
        WindowOf(*Other).close();
        WhenIdle([&] {
            // Checked on a later idle turn, after Other's close has been handled, while the loop
            // is still running.
            RunningAfterOtherClosed = !Other->Visible() && Main->Visible();
            // Other is shown again before Main closes, so the loop has to end because of the main
            // window and not because no window is left.
            Other->Show();
            WindowOf(*Main).close();
        });
    });
    EXPECT_TRUE(RunningAfterOtherClosed);
}

// Work posted from another thread runs on the window thread, also while a
// modal loop runs.
TEST_F(TwoWindows, RunsWorkPostedFromAnotherThreadInAModalLoop)
{
    std::thread::id RanOn;
    TModalResult Result = TModalResult::None;
    RunUntilEnded([&] {
        // The post comes from a second thread and is joined before ShowModal, so the work waits in
        // the queue and can only run from within the modal loop.
        std::thread Poster([&] {
            FApplication->QueueAsyncCall([&] {
                RanOn = std::this_thread::get_id();
                Other->SetModalResult(TModalResult::Ok);
            });
        });
        Poster.join();
        Result = Other->ShowModal();
        WindowOf(*Main).close();
    });
    EXPECT_EQ(RanOn, std::this_thread::get_id());
    EXPECT_EQ(Result, TModalResult::Ok);
}

TEST_F(TwoWindows, ClosingAModalWindowEndsItWithCancel)
{
    TModalResult Result = TModalResult::None;
    bool StillRunning = false;
    RunUntilEnded([&] {
        // Queued before ShowModal so the close happens inside the modal loop.
        WhenIdle([&] { WindowOf(*Other).close(); });
        Result = Other->ShowModal();
        // After ShowModal returns, the main loop is still running, and Other is hidden and no
        // longer modal.
        StillRunning = Main->Visible() && !Other->Visible() && !Other->Modal();
        WindowOf(*Main).close();
    });
    EXPECT_EQ(Result, TModalResult::Cancel);
    EXPECT_TRUE(StillRunning);
}

} // namespace
