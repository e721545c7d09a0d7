#pragma once

#include "platform/forms/savedialog.h"
#include "platform/forms/widgetset.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class TTestFormPeer;
class TTestProgressDialog;

// A widget set in memory, for tests without a display: forms whose
// controls the test reads and drives (TTestFormPeer), dialogs and message
// boxes answered as the test scripted and recorded as asked, the
// clipboard and progress dialogs recorded, and work posted from any
// thread run when the test says.
class TTestWidgetSet : public TWidgetSet {
public:
    struct TMessage {
        TForm *Owner;
        TMessageKind Kind;
        std::string Text;
    };
    struct TColorAsked {
        std::string Title;
        TGraphicsColor Initial;
    };
    struct TClipboardImage {
        int Width = 0, Height = 0;
        // R, G, B bytes, row after row.
        std::vector<std::uint8_t> Pixels;
    };

    // Paint boxes of forms made from now on have that many device pixels
    // to a unit.
    explicit TTestWidgetSet(double DevicePixelRatio = 1) : FDevicePixelRatio(DevicePixelRatio) {}
    ~TTestWidgetSet() override;

    std::unique_ptr<TFormPeer> NewForm(TForm &Form, const TFormDescription &Description) override;
    // Runs what is posted, waiting for more, until Terminate.
    int Run() override;
    void Terminate() override;
    void Post(std::function<void()> Work) override;
    // An error is only recorded; a question takes the next answer of
    // AnswerQuestion, and is the test's error without one.
    bool MessageBox(TForm *Owner, TMessageKind Kind, std::string_view Text) override;
    std::optional<std::string> ExecuteSaveDialog(TForm &Owner, const TSaveDialogOptions &Options) override;
    std::optional<TGraphicsColor> ExecuteColorDialog(TForm &Owner, std::string_view Title, TGraphicsColor Initial) override;
    void CopyImageToClipboard(const TBitmap &Bitmap) override;
    void CopyTextToClipboard(std::string_view Text) override { FClipboardText = Text; }
    std::unique_ptr<TProgressDialog> NewProgressDialog(TForm &Owner) override;
    std::unique_ptr<TTimer> NewTimer() override;

    // The answers of the dialogs to come, in turn: Yes (true) or No, the
    // file chosen or none (cancelled), the colour chosen or none; a modal
    // form's step, which runs while it is shown and ends it.
    void AnswerQuestion(bool Yes) { FQuestionAnswers.push_back(Yes); }
    void AnswerSaveDialog(std::optional<std::string> Chosen) { FSaveAnswers.push_back(std::move(Chosen)); }
    void AnswerColorDialog(std::optional<TGraphicsColor> Chosen) { FColorAnswers.push_back(Chosen); }
    void AnswerModal(std::function<void(TForm &)> Step) { FModalSteps.push_back(std::move(Step)); }

    // Runs the work posted until none is left, what it posts included; the
    // number of calls run.
    int RunPosted();
    // Runs posted work, waiting for work posted by other threads, until
    // Done holds or Limit has passed: whether Done held. The limit only keeps
    // a fault from hanging the test.
    bool RunPostedUntil(const std::function<bool()> &Done, std::chrono::seconds Limit = std::chrono::minutes(2));

    // What was asked and done, in order.
    const std::vector<TMessage> &Messages() const { return FMessages; }
    const std::vector<TSaveDialogOptions> &SaveDialogsAsked() const { return FSaveDialogsAsked; }
    const std::vector<TColorAsked> &ColorDialogsAsked() const { return FColorDialogsAsked; }
    const std::optional<std::string> &ClipboardText() const { return FClipboardText; }
    const std::optional<TClipboardImage> &ClipboardImage() const { return FClipboardImage; }
    // The progress dialogs that exist, oldest first.
    const std::vector<TTestProgressDialog *> &ProgressDialogs() const { return FProgressDialogs; }
    // The window of a form that exists; null for none.
    TTestFormPeer *FormNamed(std::string_view Name) const;
    double DevicePixelRatio() const { return FDevicePixelRatio; }

    // For the peers and dialogs it makes.
    void RunModalStep(TForm &Form);
    void FormMade(TTestFormPeer *Peer) { FForms.push_back(Peer); }
    void FormGone(TTestFormPeer *Peer);
    void ProgressDialogMade(TTestProgressDialog *Dialog) { FProgressDialogs.push_back(Dialog); }
    void ProgressDialogGone(TTestProgressDialog *Dialog);

private:
    template <class TAnswer>
    TAnswer NextAnswer(std::deque<TAnswer> &Answers, std::string_view Asked);

    double FDevicePixelRatio;
    std::mutex FPostedLock;
    std::condition_variable FPostedCame;
    std::deque<std::function<void()>> FPosted;
    bool FTerminated = false;

    std::deque<bool> FQuestionAnswers;
    std::deque<std::optional<std::string>> FSaveAnswers;
    std::deque<std::optional<TGraphicsColor>> FColorAnswers;
    std::deque<std::function<void(TForm &)>> FModalSteps;

    std::vector<TMessage> FMessages;
    std::vector<TSaveDialogOptions> FSaveDialogsAsked;
    std::vector<TColorAsked> FColorDialogsAsked;
    std::optional<std::string> FClipboardText;
    std::optional<TClipboardImage> FClipboardImage;
    std::vector<TTestProgressDialog *> FProgressDialogs;
    std::vector<TTestFormPeer *> FForms;
};
