#pragma once

#include "app/exportchoices.h"
#include "tiles/tilegrid.h"
#include "ui_exportdialog.h"

#include <QDialog>

#include <optional>
#include <vector>

class QColorDialog;
class QDir;
class QFileDialog;

// Asks what to export of the pavement shown: the file name, the tile size
// and colour, which of the albedo and the height, normal, roughness and
// occlusion maps, and their relief and roughness; and shows the material
// lit, as chosen. Kept for the session, it opens with the choices last left
// in it.
class TExportDialog : public QDialog, public Ui::TExportDialog {
    Q_OBJECT

public:
    explicit TExportDialog(QWidget *Parent);

    // Proposes the file name last chosen, "pavement.png" at first, in
    // Folder, and reads the memory available anew.
    void ProposeIn(const QDir &Folder);

    // The pavement shown: its tiles, which the preview shows, the seed the
    // window drew and its number among the seed's pavements, which the
    // render and its command line name.
    void ShowPavement(const TTileGrid &Grid, std::uint32_t Seed, std::uint32_t Number);

    TExportChoices Choices() const;

    // The render of the choices; there is one once the dialog is accepted.
    const std::optional<TRenderRequest> &Request() const { return FRequest; }

    // Asks for the file name (Browse…) and for the tile colour (the swatch).
    QFileDialog *BrowseDialog;
    QColorDialog *ColorDialog;

    // Exports what is shown, after asking whether to replace the files that
    // exist already.
    void accept() override;
    // Closing drops the preview's maps being made.
    void done(int Result) override;

private:
    // The check box and the name of each map's file.
    struct TMapControls {
        TMapKind Map;
        QCheckBox *Chosen;
        QLabel *Name;
    };
    std::vector<TMapControls> MapControls() const;

    void BrowseButtonClick();
    // Puts the paver-render command of the request on the clipboard.
    void CopyCommandButtonClick();
    void TileColorButtonClick();

    // Shows the files' names, the image's size, the material lit and why
    // the choices cannot be exported, if they cannot, and allows Export only
    // when they can.
    void ShowChoices();
    // The largest tile size that the memory allows for the files chosen.
    void LimitTileSize();

    QString FFolder;
    TGraphicsColor FTileColor = PrimaryColor;
    TMachine FMachine;
    TTileGrid FGrid;
    std::uint32_t FSeed = 0;
    std::uint32_t FPavementNumber = 1;
    std::optional<TRenderRequest> FRequest;
};
