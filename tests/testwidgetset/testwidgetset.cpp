/*
 * Implements the in-memory widget set. A queue of posted work under one lock is drained by Run,
 * RunPosted or RunPostedUntil. Scripted answers sit in FIFO queues that dialogs, message boxes and
 * modal forms take in turn, and logic_error is thrown when the test scripted none.
 */
#include "tests/testwidgetset/testwidgetset.h"

#include "platform/forms/form.h"
#include "platform/runtime/bitmap.h"
#include "tests/testwidgetset/testformpeer.h"
#include "tests/testwidgetset/testprogressdialog.h"
#include "tests/testwidgetset/testtimer.h"

#include <algorithm>
#include <stdexcept>

TTestWidgetSet::~TTestWidgetSet() = default;

std::unique_ptr<TFormPeer> TTestWidgetSet::NewForm(TForm &Form, const TFormDescription &Description)
{
    return std::make_unique<TTestFormPeer>(*this, Form, Description);
}

// Terminate is checked before the queue, so work still queued once it is set is dropped; each item
// runs outside the lock so that it may post more.
int TTestWidgetSet::Run()
{
    for (;;) {
        std::function<void()> Work;
        {
            std::unique_lock Lock(FPostedLock);
            FPostedCame.wait(Lock, [this] { return FTerminated || !FPosted.empty(); });
            if (FTerminated)
                return 0;
            Work = std::move(FPosted.front());
            FPosted.pop_front();
        }
        Work();
    }
}

void TTestWidgetSet::Terminate()
{
    {
        const std::scoped_lock Lock(FPostedLock);
        FTerminated = true;
    }
    // Wakes any Run blocked waiting for work.
    FPostedCame.notify_all();
}

// Callable from any thread, since the queue is only touched under the lock.
void TTestWidgetSet::Post(std::function<void()> Work)
{
    {
        const std::scoped_lock Lock(FPostedLock);
        FPosted.push_back(std::move(Work));
    }
    FPostedCame.notify_all();
}

// Takes one item at a time under the lock, so work posted while draining runs in the same call; it
// ignores Terminate.
int TTestWidgetSet::RunPosted()
{
    int Ran = 0;
    for (;;) {
        std::function<void()> Work;
        {
            const std::scoped_lock Lock(FPostedLock);
            if (FPosted.empty())
                return Ran;
            Work = std::move(FPosted.front());
            FPosted.pop_front();
        }
        Work();
        ++Ran;
    }
}

bool TTestWidgetSet::RunPostedUntil(const std::function<bool()> &Done, std::chrono::seconds Limit)
{
    // The deadline is set once for the whole call, not for each wait.
    const auto Deadline = std::chrono::steady_clock::now() + Limit;
    for (;;) {
        RunPosted();
        if (Done())
            return true;
        std::unique_lock Lock(FPostedLock);
        // Sleeps until more work is posted; on timeout, Done is asked once more and its answer is
        // returned.
        if (!FPostedCame.wait_until(Lock, Deadline, [this] { return !FPosted.empty(); }))
            return Done();
    }
}

template <class TAnswer>
TAnswer TTestWidgetSet::NextAnswer(std::deque<TAnswer> &Answers, std::string_view Asked)
{
    // Answers are consumed front first; having none left is the test's error.
    if (Answers.empty())
        throw std::logic_error("the test gave no answer to " + std::string(Asked));
    TAnswer Answer = std::move(Answers.front());
    Answers.pop_front();
    return Answer;
}

bool TTestWidgetSet::MessageBox(TForm *Owner, TMessageKind Kind, std::string_view Text)
{
    // Every message is recorded before it is answered; an error returns true without taking an
    // answer.
    FMessages.push_back({Owner, Kind, std::string(Text)});
    if (Kind == TMessageKind::Error)
        return true;
    return NextAnswer(FQuestionAnswers, "the question " + std::string(Text));
}

std::optional<std::string> TTestWidgetSet::ExecuteSaveDialog(TForm &, const TSaveDialogOptions &Options)
{
    // Recorded before answering, so even an unanswered dialog appears in SaveDialogsAsked.
    FSaveDialogsAsked.push_back(Options);
    return NextAnswer(FSaveAnswers, "the save dialog " + Options.Title);
}

std::optional<TGraphicsColor> TTestWidgetSet::ExecuteColorDialog(TForm &, std::string_view Title, TGraphicsColor Initial)
{
    FColorDialogsAsked.push_back({std::string(Title), Initial});
    return NextAnswer(FColorAnswers, "the colour dialog " + std::string(Title));
}

void TTestWidgetSet::CopyImageToClipboard(const TBitmap &Bitmap)
{
    // Copies 3 * Width bytes from each scan line, with rows concatenated and no padding: a 2 by 2
    // bitmap gives 12 bytes. It replaces any earlier image.
    TClipboardImage Image{Bitmap.Width(), Bitmap.Height(), {}};
    for (int Row = 0; Row < Bitmap.Height(); ++Row)
        Image.Pixels.insert(Image.Pixels.end(), Bitmap.ScanLine(Row), Bitmap.ScanLine(Row) + 3 * Bitmap.Width());
    FClipboardImage = std::move(Image);
}

std::unique_ptr<TProgressDialog> TTestWidgetSet::NewProgressDialog(TForm &)
{
    return std::make_unique<TTestProgressDialog>(*this);
}

std::unique_ptr<TTimer> TTestWidgetSet::NewTimer()
{
    return std::make_unique<TTestTimer>();
}

void TTestWidgetSet::RunModalStep(TForm &Form)
{
    // Takes the next AnswerModal step and runs it on the form; if none was scripted, it throws.
    NextAnswer(FModalSteps, "the modal form " + std::string(Form.Description().Name))(Form);
}

TTestFormPeer *TTestWidgetSet::FormNamed(std::string_view Name) const
{
    const auto Found = std::ranges::find_if(FForms, [Name](const TTestFormPeer *Peer) { return Peer->Description().Name == Name; });
    return Found == FForms.end() ? nullptr : *Found;
}

void TTestWidgetSet::FormGone(TTestFormPeer *Peer)
{
    std::erase(FForms, Peer);
}

void TTestWidgetSet::ProgressDialogGone(TTestProgressDialog *Dialog)
{
    std::erase(FProgressDialogs, Dialog);
}
