/*
 * Runs the export dialog. The constructor binds each control of ExportDialogDescription by name
 * and loads the defaults of TExportChoices, and Handler routes the description's event names to
 * methods. Every change ends in ShowChoices, which rebuilds the choices from the controls, asks
 * ExportView for names, sizes and problems, and keeps the resulting request in FRequest. Export
 * and Copy command act only on that stored request; changes to the files or the colour first pass
 * through LimitTileSize.
 */
#include "app/exportdialog.h"

#include "app/exportdialogdescription.h"
#include "app/exportview.h"
#include "app/imagefiledialog.h"
#include "platform/forms/application.h"
#include "platform/forms/button.h"
#include "platform/forms/checkbox.h"
#include "platform/forms/combobox.h"
#include "platform/forms/edit.h"
#include "platform/forms/floatspinedit.h"
#include "platform/forms/label.h"
#include "platform/forms/paintbox.h"
#include "platform/forms/spinedit.h"
#include "platform/runtime/utf8path.h"
#include "renderoptions/requestcommandline.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace {

// The image's side proposed at first, for a size mode of the image.
constexpr std::string_view FirstImageSide = "2048";

// The hint repeats the whole name, so a name cut off by the label's width can still be read.
void ShowFileName(TLabel &Label, const TShownFileName &Name)
{
    Label.SetCaption(Name.Text);
    Label.SetHint(Name.Text);
    Label.SetEnabled(Name.Enabled);
}

TNormalConvention ConventionAt(int Index)
{
    // Indices follow the description's Conventions list: 1 is DirectX and any other index, none
    // selected included, is OpenGL.
    return Index == 1 ? TNormalConvention::DirectX : TNormalConvention::OpenGl;
}

TGltfContainer ContainerAt(int Index)
{
    return Index == 1 ? TGltfContainer::Gltf : TGltfContainer::Glb;
}

bool EndsWithSeparator(std::string_view Name)
{
    // Both '/' and the platform's own separator end a folder's name, so on Windows "tiles\" counts
    // as well as "tiles/".
    return !Name.empty() && (Name.back() == '/' || Name.back() == static_cast<char>(std::filesystem::path::preferred_separator));
}

// A file name's extension after its last point, empty for none, as a
// file dialog reads it: ".profile" has one, "a." none.
std::string_view ExtensionOf(std::string_view FileName)
{
    // Only the last point counts: "a.tar.gz" gives "gz".
    const std::size_t Dot = FileName.rfind('.');
    return Dot == std::string_view::npos ? std::string_view() : FileName.substr(Dot + 1);
}

// The name without its last extension.
std::string_view StemOf(std::string_view FileName)
{
    // npos is larger than any size, so min keeps the whole name when it has no point;
    // "pavement.png" gives "pavement".
    return FileName.substr(0, std::min(FileName.size(), FileName.rfind('.')));
}

// The UTF-16 units of a UTF-8 text, which an edit's selection counts: one
// a character, two beyond the 16-bit plane (four bytes in UTF-8).
int Utf16Length(std::string_view Text)
{
    // Each byte that is not a continuation byte (10xxxxxx) starts a character and adds one; a lead
    // byte of 0xF0 or more starts a four-byte character, which takes a surrogate pair, and adds a
    // second. "é" (C3 A9) gives 1, and F0 9F 98 80 gives 2.
    int Units = 0;
    for (const char Byte : Text) {
        const auto Code = static_cast<unsigned char>(Byte);
        Units += (Code & 0xC0) != 0x80;
        Units += Code >= 0xF0;
    }
    return Units;
}

TSaveDialogOptions BrowseDialogOptions()
{
    TSaveDialogOptions Options = ImageFileDialogOptions("Export As");
    // Export asks once for every file it would replace.
    Options.ConfirmOverwrite = false;
    return Options;
}

} // namespace

// Control<T> finds each control by its name in the description; the members are initialised in
// their declaration order.
TExportDialog::TExportDialog()
    : TForm(ExportDialogDescription), FileNameEdit(Control<TEdit>("FileNameEdit")), BrowseButton(Control<TButton>("BrowseButton")),
      SizeModeComboBox(Control<TComboBox>("SizeModeComboBox")), ImageSideComboBox(Control<TComboBox>("ImageSideComboBox")),
      TileSizeSpinBox(Control<TSpinEdit>("TileSizeSpinBox")), ImageSizeLabel(Control<TLabel>("ImageSizeLabel")),
      TileColorButton(Control<TButton>("TileColorButton")), AlbedoCheckBox(Control<TCheckBox>("AlbedoCheckBox")),
      HeightCheckBox(Control<TCheckBox>("HeightCheckBox")), NormalCheckBox(Control<TCheckBox>("NormalCheckBox")),
      RoughnessCheckBox(Control<TCheckBox>("RoughnessCheckBox")), OcclusionCheckBox(Control<TCheckBox>("OcclusionCheckBox")),
      AlbedoNameLabel(Control<TLabel>("AlbedoNameLabel")), HeightNameLabel(Control<TLabel>("HeightNameLabel")),
      NormalNameLabel(Control<TLabel>("NormalNameLabel")), RoughnessNameLabel(Control<TLabel>("RoughnessNameLabel")),
      OcclusionNameLabel(Control<TLabel>("OcclusionNameLabel")), MaterialCheckBox(Control<TCheckBox>("MaterialCheckBox")),
      MaterialComboBox(Control<TComboBox>("MaterialComboBox")), MaterialNameLabel(Control<TLabel>("MaterialNameLabel")),
      ConventionComboBox(Control<TComboBox>("ConventionComboBox")), ReliefSpinBox(Control<TFloatSpinEdit>("ReliefSpinBox")),
      SurfaceRoughnessSpinBox(Control<TFloatSpinEdit>("SurfaceRoughnessSpinBox")), VariationSpinBox(Control<TFloatSpinEdit>("VariationSpinBox")),
      PavementLabel(Control<TLabel>("PavementLabel")), CopyCommandButton(Control<TButton>("CopyCommandButton")),
      TwoByTwoCheckBox(Control<TCheckBox>("TwoByTwoCheckBox")), ProblemLabel(Control<TLabel>("ProblemLabel")),
      ExportButton(Control<TButton>("ExportButton")), BrowseDialog(BrowseDialogOptions()), Preview(Control<TPaintBox>("Preview")),
      FMachine(ThisMachine())
{
    // A default TExportChoices supplies the first values, so the controls open on the same tile
    // size, relief, roughness, variation, maps and material choice that a default export uses.
    const TExportChoices Defaults;
    TileSizeSpinBox.SetValue(Defaults.Look.TileSize);
    ImageSideComboBox.SetText(FirstImageSide);
    ReliefSpinBox.SetValue(Defaults.Look.Normal.Relief);
    SurfaceRoughnessSpinBox.SetValue(Defaults.Look.SurfaceRoughness);
    VariationSpinBox.SetValue(Defaults.Look.Variation);
    MaterialCheckBox.SetChecked(Defaults.Material.has_value());
    for (const TMapControls &Controls : MapControls())
        Controls.Chosen.SetChecked(std::ranges::find(Defaults.Maps, Controls.Map) != Defaults.Maps.end());
    // With an error_code, current_path does not throw; on failure it gives an empty path.
    std::error_code Unknown;
    ProposeIn(Utf8Name(std::filesystem::current_path(Unknown)));
}

std::function<void()> TExportDialog::Handler(std::string_view Name)
{
    // FilesChange comes from the name edit, the map and material check boxes and the material's
    // combo box, and goes through LimitTileSize; ChoiceChange from the other choices only shows
    // them.
    if (Name == "FilesChange")
        return [this] { LimitTileSize(); };
    if (Name == "ChoiceChange")
        return [this] { ShowChoices(); };
    if (Name == "BrowseButtonClick")
        return [this] { BrowseButtonClick(); };
    if (Name == "TileColorButtonClick")
        return [this] { TileColorButtonClick(); };
    if (Name == "CopyCommandButtonClick")
        return [this] { CopyCommandButtonClick(); };
    if (Name == "ExportButtonClick")
        return [this] { ExportButtonClick(); };
    return TForm::Handler(Name);
}

void TExportDialog::ProposeIn(const std::string &Folder)
{
    std::error_code Unknown;
    // lexically_normal turns "a/b/.." into "a/", which has no filename; dropping that trailing
    // separator, but not a root's such as "/", leaves FFolder a plain folder path to which names
    // are joined.
    std::filesystem::path Absolute = std::filesystem::absolute(Utf8Path(Folder), Unknown).lexically_normal();
    if (!Absolute.has_filename() && Absolute.has_relative_path())
        Absolute = Absolute.parent_path();
    FFolder = Absolute;
    FMachine = ThisMachine();
    const std::string Typed = FileNameEdit.Text();
    // Only the filename of what was typed is kept, so a name typed in another folder moves into
    // Folder; an empty edit proposes DefaultFileName. A name ending in a separator has no
    // filename, and the folder alone is proposed.
    const std::filesystem::path Name = Typed.empty() ? Utf8Path(DefaultFileName) : Utf8Path(Typed).filename();
    const std::string Path = Utf8Name(Name.empty() ? FFolder : FFolder / Name);
    FileNameEdit.SetText(Path);
    // Typing then renames the files, as in a file dialog.
    const std::string FileName = Utf8Name(Name);
    // Select takes a start and a length in UTF-16 units: for "/home/u/pavement.png" the start is
    // 20 − 12 = 8 and the length is 8, which selects the stem "pavement".
    FileNameEdit.Select(Utf16Length(Path) - Utf16Length(FileName), Utf16Length(StemOf(FileName)));
    LimitTileSize();
    FileNameEdit.SetFocus();
}

std::vector<TExportDialog::TMapControls> TExportDialog::MapControls() const
{
    // The list is in the order of the check boxes, which is the order in which Choices fills Maps.
    return {{TMapKind::Albedo, AlbedoCheckBox, AlbedoNameLabel}, {TMapKind::Height, HeightCheckBox, HeightNameLabel},
        {TMapKind::Normal, NormalCheckBox, NormalNameLabel}, {TMapKind::Roughness, RoughnessCheckBox, RoughnessNameLabel},
        {TMapKind::Occlusion, OcclusionCheckBox, OcclusionNameLabel}};
}

void TExportDialog::ShowPavement(const TTileGrid &Grid, std::uint32_t Seed, std::uint32_t Number)
{
    // ShowChoices passes the seed and number to ExportView, so they are stored before it runs.
    FGrid = Grid;
    FSeed = Seed;
    FPavementNumber = Number;
    PavementLabel.SetCaption("seed " + std::to_string(Seed) + ", pavement " + std::to_string(Number));
    ShowChoices();
}

void TExportDialog::CopyCommandButtonClick()
{
    if (FRequest)
        Application->WidgetSet().CopyTextToClipboard(CommandLineOf(*FRequest));
}

std::filesystem::path TExportDialog::TypedPath() const
{
    // Joining an absolute typed path replaces FFolder, so a full path is taken as typed, and a
    // relative one is resolved in FFolder.
    return (FFolder / Utf8Path(FileNameEdit.Text())).lexically_normal();
}

TExportChoices TExportDialog::Choices() const
{
    // A name typed alone is in the folder proposed; one without an
    // extension is a PNG, as Save As makes it. A folder's, typed with a
    // separator at its end or existing, stays a folder's, which the export
    // refuses, rather than naming a file beside it.
    std::filesystem::path Path = TypedPath();
    std::error_code Unknown;
    // Path /= "" appends a separator, so an existing folder "tiles" becomes "tiles/", with an
    // empty filename for ExportRequest to report.
    if (EndsWithSeparator(FileNameEdit.Text()) || std::filesystem::is_directory(Path, Unknown)) {
        if (Path.has_filename())
            Path /= "";
    } else if (ExtensionOf(Utf8Name(Path.filename())).empty()) {
        // A name ending in a point has no extension as ExtensionOf reads it, so it also gets the
        // default extension.
        Path += Utf8Path("." + BrowseDialog.Options().DefaultExt);
    }
    TExportChoices Chosen;
    Chosen.FileName = Utf8Name(Path);
    Chosen.Look.TileSize = TileSizeSpinBox.Value();
    Chosen.Look.TileColor = FTileColor;
    // The default albedo is cleared and the list refilled from the check boxes below, so none
    // ticked gives an empty list.
    Chosen.Maps.clear();
    Chosen.Look.Normal = {ConventionAt(ConventionComboBox.ItemIndex()), ReliefSpinBox.Value()};
    Chosen.Look.SurfaceRoughness = SurfaceRoughnessSpinBox.Value();
    Chosen.Look.Variation = VariationSpinBox.Value();
    if (MaterialCheckBox.Checked())
        Chosen.Material = ContainerAt(MaterialComboBox.ItemIndex());
    if (SizeModeComboBox.ItemIndex() == 1) {
        const std::string Text = ImageSideComboBox.Text();
        int Side = 0;
        // from_chars leaves Side at 0 when the text does not start with digits or holds a number
        // too large for int, and max then makes it 1; "512px" reads as 512.
        std::from_chars(Text.data(), Text.data() + Text.size(), Side);
        Side = std::max(1, Side);
        Chosen.Look.ImageSize = TImageSize{Side, Side};
    }
    for (const TMapControls &Controls : MapControls())
        if (Controls.Chosen.Checked())
            Chosen.Maps.push_back(Controls.Map);
    return Chosen;
}

void TExportDialog::ExportButtonClick()
{
    if (!FRequest)
        return;
    // ReplaceQuestion gives a question only when some files would be replaced; declining it keeps
    // the dialog open with its choices.
    if (const std::optional<std::string> Question = ReplaceQuestion(*FRequest);
        Question && !Application->WidgetSet().MessageBox(this, TMessageKind::Question, *Question))
        return;
    SetModalResult(TModalResult::Ok);
}

void TExportDialog::FormClose()
{
    Preview.StopMaking();
}

void TExportDialog::BrowseButtonClick()
{
    const std::filesystem::path Typed = TypedPath();
    // The browse dialog opens in the folder of the path typed, with its filename proposed; an
    // empty result leaves the edit as it was.
    BrowseDialog.SetInitialDir(Utf8Name(Typed.parent_path()));
    if (const std::string Chosen = BrowseDialog.Execute(*this, Utf8Name(Typed.filename())); !Chosen.empty())
        FileNameEdit.SetText(Chosen);
}

void TExportDialog::TileColorButtonClick()
{
    if (const std::optional<TGraphicsColor> Chosen = Application->WidgetSet().ExecuteColorDialog(*this, "Tile Colour", FTileColor)) {
        FTileColor = *Chosen;
        LimitTileSize();
    }
}

void TExportDialog::LimitTileSize()
{
    // With no limit, the spin box keeps the maximum it had before.
    if (const std::optional<int> Limit = ExportTileSizeLimit(Choices(), FMachine))
        TileSizeSpinBox.SetMaxValue(*Limit);
    ShowChoices();
}

void TExportDialog::ShowChoices()
{
    const TExportChoices Chosen = Choices();
    // The container comes from the combo box separately from Chosen.Material, which Choices sets
    // only when the material is checked.
    TExportView View = ExportView(Chosen, ContainerAt(MaterialComboBox.ItemIndex()), FMachine, FSeed, FPavementNumber);
    for (const TMapControls &Controls : MapControls())
        ShowFileName(Controls.Name, View.MapName(Controls.Map));
    ShowFileName(MaterialNameLabel, View.MaterialNames);
    MaterialComboBox.SetEnabled(MaterialCheckBox.Checked());
    // The convention is how the normal map's file stores its normals.
    ConventionComboBox.SetEnabled(NormalCheckBox.Checked());

    // The size asked for, and beside it the other.
    TileSizeSpinBox.SetVisible(!Chosen.Look.ImageSize);
    ImageSideComboBox.SetVisible(Chosen.Look.ImageSize.has_value());
    ImageSizeLabel.SetCaption(View.SizeText);

    TileColorButton.SetSwatch(FTileColor);
    TileColorButton.SetCaption(View.TileColorText);

    ProblemLabel.SetCaption(View.Problem.value_or(std::string()));
    ProblemLabel.SetHint(View.Problem.value_or(std::string()));
    ProblemLabel.SetVisible(View.Problem.has_value());
    // The request is moved out of the view, and Export and Copy command use it until ShowChoices
    // runs again.
    FRequest = std::move(View.Request);
    ExportButton.SetEnabled(FRequest.has_value());
    CopyCommandButton.SetEnabled(FRequest.has_value());

    // The material as written, whichever files are chosen but for the
    // occlusion, which only its map brings.
    if (FGrid.Columns() > 0)
        Preview.Show(Chosen.Look, FGrid, FSeed, FPavementNumber, OcclusionCheckBox.Checked(),
            TwoByTwoCheckBox.Checked() ? TPreviewTiling::TwoByTwo : TPreviewTiling::Once);
}
