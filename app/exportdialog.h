#pragma once

#include "app/exportchoices.h"
#include "app/materialpreview.h"
#include "platform/forms/form.h"
#include "platform/forms/savedialog.h"
#include "render/machine.h"
#include "tiles/tilepainter.h"
#include "tiles/tilegrid.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TFloatSpinEdit;
class TLabel;
class TSpinEdit;

// Asks what to export of the pavement shown: the file name, the tile size
// and colour, which of the albedo and the height, normal, roughness and
// occlusion maps, and their relief and roughness; and shows the material
// lit, as chosen. Kept for the session, it opens with the choices last left
// in it. Its layout is ExportDialogDescription.
class TExportDialog : public TForm {
public:
    TExportDialog();

    // Proposes the file name last chosen, "pavement.png" at first, in
    // Folder, and reads the memory available anew.
    void ProposeIn(const std::string &Folder);

    // The pavement shown: its tiles, which the preview shows, the seed the
    // window drew and its number among the seed's pavements, which the
    // render and its command line name.
    void ShowPavement(const TTileGrid &Grid, std::uint32_t Seed, std::uint32_t Number);

    TExportChoices Choices() const;

    // The render of the choices; there is one once the dialog ends with Ok.
    const std::optional<TRenderRequest> &Request() const { return FRequest; }

    std::function<void()> Handler(std::string_view Name) override;
    // Closing drops the preview's maps being made.
    void FormClose() override;

    // The controls of ExportDialogDescription.
    TEdit &FileNameEdit;
    TButton &BrowseButton;
    TComboBox &SizeModeComboBox;
    TComboBox &ImageSideComboBox;
    TSpinEdit &TileSizeSpinBox;
    TLabel &ImageSizeLabel;
    TButton &TileColorButton;
    TCheckBox &AlbedoCheckBox, &HeightCheckBox, &NormalCheckBox, &RoughnessCheckBox, &OcclusionCheckBox;
    TLabel &AlbedoNameLabel, &HeightNameLabel, &NormalNameLabel, &RoughnessNameLabel, &OcclusionNameLabel;
    TCheckBox &MaterialCheckBox;
    TComboBox &MaterialComboBox;
    TLabel &MaterialNameLabel;
    TComboBox &ConventionComboBox;
    TFloatSpinEdit &ReliefSpinBox, &SurfaceRoughnessSpinBox, &VariationSpinBox;
    TLabel &PavementLabel;
    TButton &CopyCommandButton;
    TCheckBox &TwoByTwoCheckBox;
    TLabel &ProblemLabel;
    TButton &ExportButton;

    // Asks for the file name (Browse…); kept for the session.
    TSaveDialog BrowseDialog;
    // The lit material on the Preview paint box.
    TMaterialPreview Preview;

private:
    // The check box and the name of each map's file.
    struct TMapControls {
        TMapKind Map;
        TCheckBox &Chosen;
        TLabel &Name;
    };
    std::vector<TMapControls> MapControls() const;

    void BrowseButtonClick();
    // Puts the paver-render command of the request on the clipboard.
    void CopyCommandButtonClick();
    void TileColorButtonClick();
    // Ends the dialog with Ok, after asking whether to replace the files
    // that exist already.
    void ExportButtonClick();

    // Shows the files' names, the image's size, the material lit and why
    // the choices cannot be exported, if they cannot, and allows Export only
    // when they can.
    void ShowChoices();
    // The largest tile size that the memory allows for the files chosen.
    void LimitTileSize();
    // The name typed, in the folder proposed where it names none.
    std::filesystem::path TypedPath() const;

    std::filesystem::path FFolder;
    TGraphicsColor FTileColor = PrimaryColor;
    TMachine FMachine;
    TTileGrid FGrid;
    std::uint32_t FSeed = 0;
    std::uint32_t FPavementNumber = 1;
    std::optional<TRenderRequest> FRequest;
};
