#pragma once

#include "platform/forms/widgetset.h"
#include "platform/win32/win32api.h"
#include "platform/win32/win32timer.h"

#include <mutex>
#include <vector>

// The widget set of Windows' own controls: forms as top-level windows, the
// message loop with the dialog manager's keys and each form's accelerators,
// work from other threads carried over by a message-only window, the common
// dialogs and the clipboard. Places are scaled from 96 dots an inch to the
// screen's, which the manifest's DPI awareness lets the program see.
class TWin32WidgetSet final : public TWidgetSet {
public:
    // ApplicationName titles the message boxes.
    explicit TWin32WidgetSet(std::string ApplicationName);
    ~TWin32WidgetSet() override;

    std::unique_ptr<TFormPeer> NewForm(TForm &Form, const TFormDescription &Description) override;
    int Run() override;
    void Terminate() override;
    void Post(std::function<void()> Work) override;

    bool MessageBox(TForm *Owner, TMessageKind Kind, std::string_view Text) override;
    std::optional<std::string> ExecuteSaveDialog(TForm &Owner, const TSaveDialogOptions &Options) override;
    std::optional<TGraphicsColor> ExecuteColorDialog(TForm &Owner, std::string_view Title, TGraphicsColor Initial) override;
    void CopyImageToClipboard(const TBitmap &Bitmap) override;
    void CopyTextToClipboard(std::string_view Text) override;
    std::unique_ptr<TProgressDialog> NewProgressDialog(TForm &Owner) override;
    std::unique_ptr<TTimer> NewTimer() override;

    // Runs the message loop until Done; false when the program is ending
    // (Terminate, or a WM_QUIT from outside), which ends every loop.
    bool RunUntil(const bool &Done);
    // Device pixels to a pixel at 96 dots an inch.
    double Scale() const { return FScale; }
    HFONT Font() const { return FFont; }

private:
    static LRESULT CALLBACK MessageWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
    void RunPosted();
    void Dispatch(MSG &Message);

    std::string FApplicationName;
    double FScale;
    HFONT FFont;
    HWND FMessageWindow;
    TWin32Timer::TLive FTimers;
    std::mutex FPostedLock;
    std::vector<std::function<void()>> FPosted;
    int FLoops = 0;
    int FExitCode = 0;
    bool FEnding = false;
};
