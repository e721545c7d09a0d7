#pragma once

#include "app/screenpavement.h"
#include "platform/forms/form.h"
#include "tiles/pavementgenerator.h"

#include <QAction>
#include <QPushButton>

class QFileDialog;
class QFileInfo;
class TExportDialog;
class TPavementExport;
class TWindowCanvas;
enum class TExportOutcome;

// The pavement window: shows the pavement in its top-left corner, makes a
// new one on each click of its button, and copies, saves or exports the one
// shown from its context menu.
class TForm1 : public TForm, public TPavementGenerator {
    Q_OBJECT

public:
    TForm1();

    // Seeds the random generator, makes the first pavement, shows the window.
    void FormCreate() override;

    // The controls and menu items of Form1Description.
    QPushButton *Button1;
    QAction *CopyMenuItem;
    QAction *SaveAsMenuItem;
    QAction *ExportMenuItem;

    // Asks where to save the pavement; kept for the session, so that it
    // opens in the folder last chosen.
    QFileDialog *SaveAsDialog;
    // Asks what to export; kept for the session with its choices.
    TExportDialog *ExportDialog;

    // Whether an export runs, during which the pavement stays as it is.
    bool Exporting() const { return FExport != nullptr; }

public slots:
    void Button1Click();

    // Puts the pavement on the clipboard as an image.
    void CopyMenuItemClick();
    // Saves the pavement to the file chosen in SaveAsDialog.
    void SaveAsMenuItemClick();
    // Exports the pavement's files as chosen in ExportDialog, off the GUI
    // thread.
    void ExportMenuItemClick();

protected:
    void paintEvent(QPaintEvent *Event) override;
    void Invalidate() override;

private:
    // Logs the paint to the trace window and draws the pavement, as sharp
    // as the screen's pixels allow.
    void FormPaint(TWindowCanvas &Canvas);

    // Ends the export: tells of a failure, and allows a new pavement.
    void ExportFinished(TExportOutcome Outcome, const QString &Failure);
    // The next Save As or Export proposes Folder.
    void RememberFolder(const QFileInfo &Chosen);

    TScreenPavement FScreenPavement;
    // The seed of the pavements shown, which Export names.
    std::uint32_t FSeed = 0;
    TPavementExport *FExport = nullptr;
};

extern TForm1 *Form1;
