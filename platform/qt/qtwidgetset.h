#pragma once

#include "platform/forms/widgetset.h"

#include <QApplication>
#include <QObject>

#include <string_view>

// The widget set on Qt Widgets: one QApplication for the program's life,
// which only Terminate ends, whichever windows are closed.
class TQtWidgetSet : public TWidgetSet {
public:
    // The desktop entry's name (Wayland's app id), and a folder of the
    // application icon's PNG files, one a size (a Qt resource's ":/icons").
    TQtWidgetSet(std::string_view DesktopFileName, std::string_view IconFolder);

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

private:
    QApplication FApplication;
    // What posted work runs in: made after the application, gone before it,
    // taking along the work not yet run.
    QObject FPosted;
};
