#pragma once

#include "app/screenpavement.h"
#include "platform/forms/form.h"
#include "platform/forms/savedialog.h"
#include "tiles/pavementgenerator.h"

#include <memory>
#include <string>

class TButton;
class TExportDialog;
class TMenuItem;
class TPavementExport;
enum class TExportOutcome;

// The pavement window: shows the pavement in its top-left corner, makes a
// new one on each click of its button, and copies, saves or exports the one
// shown from its context menu.
class TForm1 : public TForm, public TPavementGenerator {
public:
    TForm1();
    ~TForm1() override;

    // Seeds the random generator, makes the first pavement, shows the window.
    void FormCreate() override;
    // Logs the paint to the trace window and draws the pavement, as sharp
    // as the screen's pixels allow.
    void FormPaint(TWindowCanvas &Canvas) override;
    std::function<void()> Handler(std::string_view Name) override;

    // The controls and menu items of Form1Description.
    TButton *Button1;
    TMenuItem *CopyMenuItem;
    TMenuItem *SaveAsMenuItem;
    TMenuItem *ExportMenuItem;

    // Asks where to save the pavement; kept for the session, so that it
    // opens in the folder last chosen.
    TSaveDialog SaveAsDialog;
    // Asks what to export; kept for the session with its choices.
    std::unique_ptr<TExportDialog> ExportDialog;

    // Whether an export runs, during which the pavement stays as it is.
    bool Exporting() const { return FExport != nullptr; }

    void Button1Click();
    // Puts the pavement on the clipboard as an image.
    void CopyMenuItemClick();
    // Saves the pavement to the file chosen in SaveAsDialog.
    void SaveAsMenuItemClick();
    // Exports the pavement's files as chosen in ExportDialog, off the
    // window thread.
    void ExportMenuItemClick();

protected:
    // The generator's repaint is the window's.
    void Invalidate() override { TForm::Invalidate(); }

private:
    // Ends the export: tells of a failure, and allows a new pavement.
    void ExportFinished(TExportOutcome Outcome, std::string Failure);
    // The next Save As or Export proposes the folder of File, where it is
    // one.
    void RememberFolder(const std::string &File);

    TScreenPavement FScreenPavement;
    // The seed of the pavements shown, which Export names.
    std::uint32_t FSeed = 0;
    std::unique_ptr<TPavementExport> FExport;
};

extern TForm1 *Form1;
