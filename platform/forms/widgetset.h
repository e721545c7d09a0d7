#pragma once

#include "platform/forms/formdescription.h"
#include "platform/runtime/graphics.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class TBitmap;
class TForm;
class TFormPeer;
class TProgressDialog;
class TTimer;
struct TSaveDialogOptions;

enum class TMessageKind { Error, Question };

// What a platform's windows are made of: the one interface between the
// window program and a widget set (Qt, win32, or one made for tests). Its
// functions are called on the window thread only, but for Post.
class TWidgetSet {
public:
    TWidgetSet() = default;
    TWidgetSet(const TWidgetSet &) = delete;
    TWidgetSet &operator=(const TWidgetSet &) = delete;
    virtual ~TWidgetSet() = default;

    // Builds Form's window from Description, hidden.
    virtual std::unique_ptr<TFormPeer> NewForm(TForm &Form, const TFormDescription &Description) = 0;

    // Runs the event loop until Terminate.
    virtual int Run() = 0;
    virtual void Terminate() = 0;
    // Runs Work on the window thread from the event loop, soon; callable
    // from any thread, also while a modal dialog runs.
    virtual void Post(std::function<void()> Work) = 0;

    // A message box over Owner (or over the active window, where null) with
    // the application's name for its title: an error with OK, or a question
    // with Yes and No, which returns whether Yes was chosen.
    virtual bool MessageBox(TForm *Owner, TMessageKind Kind, std::string_view Text) = 0;
    // The file name chosen, or none when cancelled.
    virtual std::optional<std::string> ExecuteSaveDialog(TForm &Owner, const TSaveDialogOptions &Options) = 0;
    virtual std::optional<TGraphicsColor> ExecuteColorDialog(TForm &Owner, std::string_view Title, TGraphicsColor Initial) = 0;

    virtual void CopyImageToClipboard(const TBitmap &Bitmap) = 0;
    virtual void CopyTextToClipboard(std::string_view Text) = 0;

    virtual std::unique_ptr<TProgressDialog> NewProgressDialog(TForm &Owner) = 0;
    virtual std::unique_ptr<TTimer> NewTimer() = 0;
};
