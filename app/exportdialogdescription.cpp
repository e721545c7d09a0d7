/*
 * Lays out the export dialog as a constant TFormDescription. The constants place a column of
 * labels at the left, the rows of choices beside it and the preview on the right. The table lists
 * each control with its name, place, caption, hint, tab order and the names of the handlers its
 * events call, and TExportDialog binds the controls and handlers by those names. The window's size
 * is derived from the layout, so moving a row moves the buttons and the height with it.
 */
#include "app/exportdialogdescription.h"

#include "render/pavementlook.h"

#include <algorithm>
#include <limits>

namespace {

// The rows: labels in a column of their own, each centred on its row's
// controls, which start at ControlsLeft.
constexpr int Margin = 11;
constexpr int LabelWidth = 132;
// A gap of 6 after the labels: 11 + 132 + 6 = 149.
constexpr int ControlsLeft = Margin + LabelWidth + 6;
constexpr int RowHeight = 25;
constexpr int RowPitch = 31;
constexpr int LabelHeight = 17;
// Labels 17 high in rows 25 high drop (25 − 17) / 2 = 4 to be centred.
constexpr int LabelDrop = (RowHeight - LabelHeight) / 2;
// The files' rows are closer: a check box with its name beside it.
constexpr int FileRowPitch = 24;
// File names start at 149 + 176 = 325, six beyond the check boxes' width of 170.
constexpr int FileNamesLeft = ControlsLeft + 176;
constexpr int ChoicesRight = 555;
// Browse takes the rows' last 88, from 467 to 555; the name edit ends 6 before it.
constexpr int BrowseLeft = ChoicesRight - 88;
// The image's side and the tile size, after the size mode.
constexpr int SizeLeft = ControlsLeft + 86;
constexpr int SizeWidth = 124;

constexpr int RowTop(int Row)
{
    // Row 0 is at 11, row 1 at 42 and row 2 at 73.
    return Margin + Row * RowPitch;
}
// The five maps' rows and the material's take the place of rows 3 and on.
constexpr int FileRowTop(int FileRow)
{
    // File row 0 is at row 3's place, 104, and row 5, the material's, is at 104 + 5 × 24 = 224.
    return RowTop(3) + FileRow * FileRowPitch;
}
// FileRowTop(6) is where a seventh file row would be, at 248; the lower rows start 7 below it, at
// 255.
constexpr int AfterFiles = FileRowTop(6) + 7;
constexpr int LowerRowTop(int Row)
{
    // Lower row 4, the pavement's, is at 255 + 4 × 31 = 379.
    return AfterFiles + Row * RowPitch;
}

// The preview's side and its frame, beside the rows.
constexpr int PreviewLeft = ChoicesRight + 16;
constexpr int PreviewSide = 402;
constexpr int PreviewBottom = Margin + PreviewSide;
// PreviewLeft is 555 + 16 = 571, so the client is 571 + 402 + 11 = 984 wide.
constexpr int ClientWidth = PreviewLeft + PreviewSide + Margin;

// The problem goes below whichever ends lower, the lower rows or the 2 × 2 check box under the
// preview: LowerRowTop(5) = 410 against 413 + 6 + 25 = 444, so the problem is at 450.
constexpr int ProblemTop = std::max(LowerRowTop(5), PreviewBottom + 6 + RowHeight) + 6;
constexpr int ProblemHeight = 34;
constexpr int ButtonTop = ProblemTop + ProblemHeight + 8;
constexpr int ButtonWidth = 80;
// The buttons are at 450 + 34 + 8 = 492, so the client is 492 + 25 + 11 = 528 high.
constexpr int ClientHeight = ButtonTop + RowHeight + Margin;

// The index of each item is what the dialog reads: Image is 1 in SizeModes, .gltf is 1 in
// Containers and DirectX is 1 in Conventions.
constexpr std::string_view SizeModes[] = {"Tile", "Image"};
// These are only proposals: the combo box is editable, from 1 to MaxImageSide.
constexpr std::string_view ImageSides[] = {"256", "512", "1024", "2048", "4096", "8192"};
constexpr std::string_view Containers[] = {".glb", ".gltf"};
constexpr std::string_view Conventions[] = {"OpenGL (Y+)", "DirectX (Y−)"};

constexpr TControlDescription RowLabel(std::string_view Name, int Top, std::string_view Caption, std::string_view FocusControl = {})
{
    // The label sits LabelDrop below its row's top and names, in FocusControl, the control that
    // its caption's accelerator belongs to.
    return {.Kind = TControlKind::Label, .Name = Name, .Left = Margin, .Top = Top + LabelDrop, .Width = LabelWidth,
        .Height = LabelHeight, .Caption = Caption, .FocusControl = FocusControl};
}

constexpr TControlDescription MapCheckBox(std::string_view Name, int FileRow, std::string_view Caption, int TabOrder,
    std::string_view Hint = {})
{
    // Each map's check box fires FilesChange, so ticking one makes the dialog recompute the tile
    // size limit.
    return {.Kind = TControlKind::CheckBox, .Name = Name, .Left = ControlsLeft, .Top = FileRowTop(FileRow), .Width = 170,
        .Height = 23, .Caption = Caption, .Hint = Hint, .TabOrder = TabOrder, .OnChange = "FilesChange"};
}

// A file's name beside its check box; its hint, the whole name, is set
// with it.
constexpr TControlDescription FileNameLabel(std::string_view Name, int FileRow)
{
    // Three lower than its check box, to line up with the caption, and as wide as what remains of
    // the row.
    return {.Kind = TControlKind::Label, .Name = Name, .Left = FileNamesLeft, .Top = FileRowTop(FileRow) + 3,
        .Width = ChoicesRight - FileNamesLeft, .Height = LabelHeight};
}

constexpr TControlDescription DecimalSpinEdit(std::string_view Name, int Row, double MinValue, double MaxValue, double Increment,
    std::string_view Hint, int TabOrder)
{
    // Every decimal choice fires ChoiceChange and shows two decimal places.
    return {.Kind = TControlKind::FloatSpinEdit, .Name = Name, .Left = ControlsLeft, .Top = LowerRowTop(Row), .Width = 90,
        .Height = RowHeight, .Hint = Hint, .TabOrder = TabOrder, .OnChange = "ChoiceChange", .MinValue = MinValue,
        .MaxValue = MaxValue, .Increment = Increment, .DecimalPlaces = 2};
}

// TabOrder runs from 0 to 21 in the order the controls are listed; the labels have none.
// TileSizeSpinBox's maximum starts at the largest int, and the dialog's LimitTileSize lowers it.
// The Image combo box and the tile size spin box both sit at 235 on row 1, with the size label 6
// after them. Copy command's shortcut and the Export and Cancel buttons' Default and Cancel flags
// are set here, and Cancel ends the dialog through its ModalResult alone.
constexpr TControlDescription ExportDialogControls[] = {
    RowLabel("FileNameLabel", RowTop(0), "&File name:", "FileNameEdit"),
    {.Kind = TControlKind::Edit, .Name = "FileNameEdit", .Left = ControlsLeft, .Top = RowTop(0), .Width = BrowseLeft - 6 - ControlsLeft,
        .Height = RowHeight, .TabOrder = 0, .OnChange = "FilesChange"},
    {.Kind = TControlKind::Button, .Name = "BrowseButton", .Left = BrowseLeft, .Top = RowTop(0), .Width = ChoicesRight - BrowseLeft,
        .Height = RowHeight, .Caption = "&Browse…", .TabOrder = 1, .OnClick = "BrowseButtonClick"},

    RowLabel("TileSizeLabel", RowTop(1), "S&ize:", "SizeModeComboBox"),
    {.Kind = TControlKind::ComboBox, .Name = "SizeModeComboBox", .Left = ControlsLeft, .Top = RowTop(1), .Width = 80,
        .Height = RowHeight,
        .Hint = "Give the size of each tile, or that of the whole image, whose tiles then need not be whole pixels",
        .TabOrder = 2, .OnChange = "ChoiceChange", .Items = SizeModes},
    // The image's side and the tile size share one place: the dialog shows
    // the one of the size mode chosen.
    {.Kind = TControlKind::ComboBox, .Name = "ImageSideComboBox", .Left = SizeLeft, .Top = RowTop(1), .Width = SizeWidth,
        .Height = RowHeight, .Hint = "The image's side in pixels: engines work best with powers of two", .TabOrder = 3,
        .OnChange = "ChoiceChange", .Items = ImageSides, .Editable = true, .MinValue = 1, .MaxValue = MaxImageSide},
    {.Kind = TControlKind::SpinEdit, .Name = "TileSizeSpinBox", .Left = SizeLeft, .Top = RowTop(1), .Width = SizeWidth,
        .Height = RowHeight, .TabOrder = 4, .OnChange = "ChoiceChange", .MinValue = 1,
        .MaxValue = std::numeric_limits<int>::max(), .Suffix = " px"},
    {.Kind = TControlKind::Label, .Name = "ImageSizeLabel", .Left = SizeLeft + SizeWidth + 6, .Top = RowTop(1) + LabelDrop,
        .Width = ChoicesRight - SizeLeft - SizeWidth - 6, .Height = LabelHeight},

    RowLabel("TileColorLabel", RowTop(2), "Tile &colour:", "TileColorButton"),
    // Its caption and swatch are the colour chosen.
    {.Kind = TControlKind::Button, .Name = "TileColorButton", .Left = ControlsLeft, .Top = RowTop(2), .Width = 112,
        .Height = RowHeight, .TabOrder = 5, .OnClick = "TileColorButtonClick"},

    RowLabel("FilesLabel", FileRowTop(0) - 1, "Files:"),
    MapCheckBox("AlbedoCheckBox", 0, "&Albedo", 6),
    FileNameLabel("AlbedoNameLabel", 0),
    MapCheckBox("HeightCheckBox", 1, "&Height map", 7),
    FileNameLabel("HeightNameLabel", 1),
    MapCheckBox("NormalCheckBox", 2, "&Normal map", 8),
    FileNameLabel("NormalNameLabel", 2),
    MapCheckBox("RoughnessCheckBox", 3, "Ro&ughness map", 9),
    FileNameLabel("RoughnessNameLabel", 3),
    MapCheckBox("OcclusionCheckBox", 4, "Occ&lusion map", 10,
        "The ambient occlusion: darker where the surface sinks into the groove and the joints"),
    FileNameLabel("OcclusionNameLabel", 4),
    {.Kind = TControlKind::CheckBox, .Name = "MaterialCheckBox", .Left = ControlsLeft, .Top = FileRowTop(5) + 1, .Width = 106,
        .Height = 23, .Caption = "glTF ma&terial",
        .Hint = "A glTF 2.0 material of the pavement on a plane of its real size, which Blender, Godot, Unreal and Unity import",
        .TabOrder = 11, .OnChange = "FilesChange"},
    {.Kind = TControlKind::ComboBox, .Name = "MaterialComboBox", .Left = ControlsLeft + 108, .Top = FileRowTop(5),
        .Width = 62, .Height = RowHeight, .Hint = "A .glb holds its images; a .gltf has them beside it. The height map is beside either",
        .TabOrder = 12, .OnChange = "FilesChange", .Items = Containers},
    FileNameLabel("MaterialNameLabel", 5),

    RowLabel("ConventionLabel", LowerRowTop(0), "C&onvention:", "ConventionComboBox"),
    {.Kind = TControlKind::ComboBox, .Name = "ConventionComboBox", .Left = ControlsLeft, .Top = LowerRowTop(0), .Width = 130,
        .Height = RowHeight, .TabOrder = 13, .OnChange = "ChoiceChange", .Items = Conventions},
    RowLabel("ReliefLabel", LowerRowTop(1), "&Relief:", "ReliefSpinBox"),
    DecimalSpinEdit("ReliefSpinBox", 1, MinRelief, MaxRelief, 0.5,
        "The depth of the groove and the joints, in thirtieths of a tile, in the normal and occlusion maps", 14),
    RowLabel("SurfaceRoughnessLabel", LowerRowTop(2), "&Surface roughness:", "SurfaceRoughnessSpinBox"),
    DecimalSpinEdit("SurfaceRoughnessSpinBox", 2, 0, 1, 0.05,
        "The roughness of the tiles' face, from 0 (polished) to 1; the groove and the joints are fully rough", 15),
    RowLabel("VariationLabel", LowerRowTop(3), "&Variation:", "VariationSpinBox"),
    DecimalSpinEdit("VariationSpinBox", 3, 0, 1, 0.05,
        "How much each tile's brightness and height differ from the others', from 0 (alike) to 1", 16),

    RowLabel("PavementTitleLabel", LowerRowTop(4), "Pavement:"),
    {.Kind = TControlKind::Label, .Name = "PavementLabel", .Left = ControlsLeft, .Top = LowerRowTop(4) + LabelDrop, .Width = 240,
        .Height = LabelHeight, .Hint = "The seed the window drew and which of its pavements is shown"},
    {.Kind = TControlKind::Button, .Name = "CopyCommandButton", .Left = ControlsLeft + 246, .Top = LowerRowTop(4), .Width = 124,
        .Height = RowHeight, .Caption = "Copy co&mmand",
        .Hint = "Put on the clipboard the paver-render command that writes these very files (Ctrl+Shift+C)", .TabOrder = 17,
        .OnClick = "CopyCommandButtonClick", .ShortCut = {TShortCut::CtrlLetter, 'C', true}},

    {.Kind = TControlKind::PaintBox, .Name = "Preview", .Left = PreviewLeft, .Top = Margin, .Width = PreviewSide,
        .Height = PreviewSide, .Hint = "Drag, or press the arrow keys, to move the light; Home puts it back", .TabOrder = 18},
    {.Kind = TControlKind::CheckBox, .Name = "TwoByTwoCheckBox", .Left = PreviewLeft, .Top = PreviewBottom + 6, .Width = 130,
        .Height = 23, .Caption = "Repeat &2 × 2",
        .Hint = "Show the material twice across and twice down, to see where its edges meet", .TabOrder = 19,
        .OnChange = "ChoiceChange"},
    {.Kind = TControlKind::Label, .Name = "PreviewHintLabel", .Left = PreviewLeft + PreviewSide - 160,
        .Top = PreviewBottom + 6 + 3, .Width = 160, .Height = LabelHeight, .Caption = "Drag to move the light"},

    {.Kind = TControlKind::Label, .Name = "ProblemLabel", .Left = Margin, .Top = ProblemTop, .Width = ClientWidth - 2 * Margin,
        .Height = ProblemHeight, .WordWrap = true},
    // Export ends the dialog itself, once it has asked before replacing
    // files.
    {.Kind = TControlKind::Button, .Name = "ExportButton", .Left = ClientWidth - Margin - 2 * ButtonWidth - 6, .Top = ButtonTop,
        .Width = ButtonWidth, .Height = RowHeight, .Caption = "Export", .TabOrder = 20, .OnClick = "ExportButtonClick",
        .Default = true},
    {.Kind = TControlKind::Button, .Name = "CancelButton", .Left = ClientWidth - Margin - ButtonWidth, .Top = ButtonTop,
        .Width = ButtonWidth, .Height = RowHeight, .Caption = "Cancel", .TabOrder = 21, .Cancel = true,
        .ModalResult = TModalResult::Cancel},
};

} // namespace

// ClientWidth and ClientHeight, 984 by 528, come from the layout above, and the controls from the
// constant table.
const TFormDescription ExportDialogDescription{.Name = "ExportDialog", .Caption = "Export", .ClientWidth = ClientWidth,
    .ClientHeight = ClientHeight, .Controls = ExportDialogControls};
