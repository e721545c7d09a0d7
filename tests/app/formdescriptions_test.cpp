#include "app/exportdialogdescription.h"
#include "app/form1description.h"
#include "common/tracedescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// The two windows' layouts as their form resources give
// them: places and client sizes in pixels, captions, Tab order and
// handlers.

namespace {

struct TExpectedControl {
    TControlKind Kind;
    std::string_view Name;
    int Left, Top, Width, Height;
    std::string_view Caption;
    int TabOrder;
    std::string_view OnClick;
};

void ExpectControls(const TFormDescription &Form, const std::vector<TExpectedControl> &Expected)
{
    ASSERT_EQ(Form.Controls.size(), Expected.size()) << Form.Name;
    for (std::size_t I = 0; I < Expected.size(); ++I) {
        const TControlDescription &Control = Form.Controls[I];
        const TExpectedControl &Want = Expected[I];
        EXPECT_EQ(Control.Kind, Want.Kind) << Want.Name;
        EXPECT_EQ(Control.Name, Want.Name);
        EXPECT_EQ(Control.Left, Want.Left) << Want.Name;
        EXPECT_EQ(Control.Top, Want.Top) << Want.Name;
        EXPECT_EQ(Control.Width, Want.Width) << Want.Name;
        EXPECT_EQ(Control.Height, Want.Height) << Want.Name;
        EXPECT_EQ(Control.Caption, Want.Caption) << Want.Name;
        EXPECT_EQ(Control.TabOrder, Want.TabOrder) << Want.Name;
        EXPECT_EQ(Control.OnClick, Want.OnClick) << Want.Name;
    }
}

} // namespace

TEST(FormDescriptions, Form1IsItsButtonAndItsMenu)
{
    const TFormDescription &Form = Form1Description;
    EXPECT_EQ(Form.Name, "Form1");
    EXPECT_EQ(Form.Caption, "Form1");
    EXPECT_EQ(std::vector<int>({Form.Left, Form.Top, Form.ClientWidth, Form.ClientHeight}), std::vector<int>({239, 133, 437, 458}));
    ExpectControls(Form, {{TControlKind::Button, "Button1", 344, 416, 75, 25, "Button1", 0, "Button1Click"}});
    ASSERT_EQ(Form.ContextMenu.size(), 3u);
    EXPECT_EQ(Form.ContextMenu[0].Caption, "&Copy");
    EXPECT_EQ(Form.ContextMenu[0].ShortCut.Standard, TShortCut::Copy);
    EXPECT_EQ(Form.ContextMenu[0].OnClick, "CopyMenuItemClick");
    EXPECT_EQ(Form.ContextMenu[1].Caption, "Save &As…");
    EXPECT_EQ(Form.ContextMenu[1].ShortCut.Standard, TShortCut::Save);
    EXPECT_EQ(Form.ContextMenu[1].OnClick, "SaveAsMenuItemClick");
    EXPECT_EQ(Form.ContextMenu[2].Caption, "E&xport…");
    EXPECT_EQ(Form.ContextMenu[2].ShortCut.Standard, TShortCut::CtrlLetter);
    EXPECT_EQ(Form.ContextMenu[2].ShortCut.Letter, 'E');
    EXPECT_FALSE(Form.ContextMenu[2].ShortCut.Shift);
    EXPECT_EQ(Form.ContextMenu[2].OnClick, "ExportMenuItemClick");
}

TEST(FormDescriptions, TraceIsFourLabelsAndAnEmptyWrappingMemo)
{
    const TFormDescription &Form = Trace_FormDescription;
    EXPECT_EQ(Form.Name, "Trace_Form");
    EXPECT_EQ(Form.Caption, "Trace");
    EXPECT_EQ(std::vector<int>({Form.Left, Form.Top, Form.ClientWidth, Form.ClientHeight}), std::vector<int>({712, 144, 276, 427}));
    ExpectControls(Form, {{TControlKind::Label, "Label1", 13, 10, 31, 13, "Label1", -1, ""},
                             {TControlKind::Label, "Label2", 15, 38, 31, 13, "Label2", -1, ""},
                             {TControlKind::Label, "Label3", 153, 12, 31, 13, "Label3", -1, ""},
                             {TControlKind::Label, "Label4", 151, 32, 31, 13, "Label4", -1, ""},
                             {TControlKind::Memo, "Trace_Memo", 5, 76, 265, 344, "", 0, ""}});
    const TControlDescription &Memo = Form.Controls.back();
    EXPECT_TRUE(Memo.WordWrap);
    EXPECT_FALSE(Memo.WantTabs);
    EXPECT_FALSE(Memo.ScrollBars);
    EXPECT_TRUE(Form.ContextMenu.empty());
}

namespace {

const TControlDescription &Described(const TFormDescription &Form, std::string_view Name)
{
    for (const TControlDescription &Control : Form.Controls)
        if (Control.Name == Name)
            return Control;
    throw std::out_of_range(std::string(Name));
}

struct TExpectedCaption {
    std::string_view Name;
    std::string_view Caption;
    // The label's control, for a label.
    std::string_view FocusControl;
};

} // namespace

// The captions, mnemonics and buddies that the dialog's Qt Designer form
// held.
TEST(FormDescriptions, ExportDialogKeepsItsCaptionsAndMnemonics)
{
    const TFormDescription &Form = ExportDialogDescription;
    EXPECT_EQ(Form.Caption, "Export");
    const std::vector<TExpectedCaption> Expected{{"FileNameLabel", "&File name:", "FileNameEdit"}, {"BrowseButton", "&Browse…", ""},
        {"TileSizeLabel", "S&ize:", "SizeModeComboBox"}, {"TileColorLabel", "Tile &colour:", "TileColorButton"}, {"FilesLabel", "Files:", ""},
        {"AlbedoCheckBox", "&Albedo", ""}, {"HeightCheckBox", "&Height map", ""}, {"NormalCheckBox", "&Normal map", ""},
        {"RoughnessCheckBox", "Ro&ughness map", ""}, {"OcclusionCheckBox", "Occ&lusion map", ""}, {"MaterialCheckBox", "glTF ma&terial", ""},
        {"ConventionLabel", "C&onvention:", "ConventionComboBox"}, {"ReliefLabel", "&Relief:", "ReliefSpinBox"},
        {"SurfaceRoughnessLabel", "&Surface roughness:", "SurfaceRoughnessSpinBox"}, {"VariationLabel", "&Variation:", "VariationSpinBox"},
        {"PavementTitleLabel", "Pavement:", ""}, {"CopyCommandButton", "Copy co&mmand", ""}, {"TwoByTwoCheckBox", "Repeat &2 × 2", ""},
        {"PreviewHintLabel", "Drag to move the light", ""}, {"ExportButton", "Export", ""}, {"CancelButton", "Cancel", ""}};
    std::vector<char> Mnemonics;
    for (const TExpectedCaption &Want : Expected) {
        const TControlDescription &Control = Described(Form, Want.Name);
        EXPECT_EQ(Control.Caption, Want.Caption) << Want.Name;
        EXPECT_EQ(Control.FocusControl, Want.FocusControl) << Want.Name;
        if (const std::size_t Amp = Want.Caption.find('&'); Amp != std::string_view::npos)
            Mnemonics.push_back(static_cast<char>(std::tolower(Want.Caption[Amp + 1])));
    }
    std::ranges::sort(Mnemonics);
    EXPECT_EQ(std::ranges::adjacent_find(Mnemonics), Mnemonics.end()) << "a mnemonic given twice";

    const TControlDescription &Export = Described(Form, "ExportButton");
    EXPECT_TRUE(Export.Default);
    EXPECT_EQ(Export.ModalResult, TModalResult::None) << "Export asks before it ends the dialog";
    const TControlDescription &Cancel = Described(Form, "CancelButton");
    EXPECT_TRUE(Cancel.Cancel);
    EXPECT_EQ(Cancel.ModalResult, TModalResult::Cancel);
    const TShortCut Copy = Described(Form, "CopyCommandButton").ShortCut;
    EXPECT_EQ(std::tuple(Copy.Standard, Copy.Letter, Copy.Shift), std::tuple(TShortCut::CtrlLetter, 'C', true));
}

TEST(FormDescriptions, ExportDialogKeepsItsHintsItemsAndRanges)
{
    const TFormDescription &Form = ExportDialogDescription;
    EXPECT_EQ(Described(Form, "SizeModeComboBox").Hint,
        "Give the size of each tile, or that of the whole image, whose tiles then need not be whole pixels");
    EXPECT_EQ(Described(Form, "ImageSideComboBox").Hint, "The image's side in pixels: engines work best with powers of two");
    EXPECT_EQ(Described(Form, "OcclusionCheckBox").Hint, "The ambient occlusion: darker where the surface sinks into the groove and the joints");
    EXPECT_EQ(Described(Form, "MaterialCheckBox").Hint,
        "A glTF 2.0 material of the pavement on a plane of its real size, which Blender, Godot, Unreal and Unity import");
    EXPECT_EQ(Described(Form, "MaterialComboBox").Hint, "A .glb holds its images; a .gltf has them beside it. The height map is beside either");
    EXPECT_EQ(Described(Form, "ReliefSpinBox").Hint,
        "The depth of the groove and the joints, in thirtieths of a tile, in the normal and occlusion maps");
    EXPECT_EQ(Described(Form, "SurfaceRoughnessSpinBox").Hint,
        "The roughness of the tiles' face, from 0 (polished) to 1; the groove and the joints are fully rough");
    EXPECT_EQ(Described(Form, "VariationSpinBox").Hint, "How much each tile's brightness and height differ from the others', from 0 (alike) to 1");
    EXPECT_EQ(Described(Form, "PavementLabel").Hint, "The seed the window drew and which of its pavements is shown");
    EXPECT_EQ(Described(Form, "CopyCommandButton").Hint,
        "Put on the clipboard the paver-render command that writes these very files (Ctrl+Shift+C)");
    EXPECT_EQ(Described(Form, "TwoByTwoCheckBox").Hint, "Show the material twice across and twice down, to see where its edges meet");

    const auto Items = [&Form](std::string_view Name) {
        const std::span<const std::string_view> Listed = Described(Form, Name).Items;
        return std::vector<std::string_view>(Listed.begin(), Listed.end());
    };
    EXPECT_EQ(Items("SizeModeComboBox"), (std::vector<std::string_view>{"Tile", "Image"}));
    EXPECT_EQ(Items("ImageSideComboBox"), (std::vector<std::string_view>{"256", "512", "1024", "2048", "4096", "8192"}));
    EXPECT_EQ(Items("MaterialComboBox"), (std::vector<std::string_view>{".glb", ".gltf"}));
    EXPECT_EQ(Items("ConventionComboBox"), (std::vector<std::string_view>{"OpenGL (Y+)", "DirectX (Y−)"}));
    EXPECT_TRUE(Described(Form, "ImageSideComboBox").Editable);
    EXPECT_EQ(Described(Form, "ImageSideComboBox").MaxValue, 2147483647);

    const TControlDescription &TileSize = Described(Form, "TileSizeSpinBox");
    EXPECT_EQ(std::tuple(TileSize.Kind, TileSize.MinValue, TileSize.MaxValue, TileSize.Suffix),
        std::tuple(TControlKind::SpinEdit, 1.0, 2147483647.0, std::string_view(" px")));
    struct TRange {
        std::string_view Name;
        double MinValue, MaxValue, Increment;
    };
    for (const TRange &Want : {TRange{"ReliefSpinBox", 0, 100, 0.5}, TRange{"SurfaceRoughnessSpinBox", 0, 1, 0.05},
             TRange{"VariationSpinBox", 0, 1, 0.05}}) {
        const TControlDescription &Spin = Described(Form, Want.Name);
        EXPECT_EQ(Spin.Kind, TControlKind::FloatSpinEdit) << Want.Name;
        EXPECT_EQ(std::tuple(Spin.MinValue, Spin.MaxValue, Spin.Increment, Spin.DecimalPlaces), std::tuple(Want.MinValue, Want.MaxValue, Want.Increment, 2))
            << Want.Name;
    }
    EXPECT_TRUE(Described(Form, "ProblemLabel").WordWrap);
}

// The Tab order of the Qt Designer form, then Export and Cancel.
TEST(FormDescriptions, ExportDialogTabsThroughItsRowsThenThePreview)
{
    const std::vector<std::string_view> Order{"FileNameEdit", "BrowseButton", "SizeModeComboBox", "ImageSideComboBox", "TileSizeSpinBox",
        "TileColorButton", "AlbedoCheckBox", "HeightCheckBox", "NormalCheckBox", "RoughnessCheckBox", "OcclusionCheckBox", "MaterialCheckBox",
        "MaterialComboBox", "ConventionComboBox", "ReliefSpinBox", "SurfaceRoughnessSpinBox", "VariationSpinBox", "CopyCommandButton",
        "Preview", "TwoByTwoCheckBox", "ExportButton", "CancelButton"};
    std::vector<std::pair<int, std::string_view>> Tabbed;
    for (const TControlDescription &Control : ExportDialogDescription.Controls) {
        EXPECT_EQ(Control.TabOrder < 0, Control.Kind == TControlKind::Label) << Control.Name;
        if (Control.TabOrder >= 0)
            Tabbed.emplace_back(Control.TabOrder, Control.Name);
    }
    std::ranges::sort(Tabbed);
    std::vector<std::string_view> Names;
    for (std::size_t At = 0; At < Tabbed.size(); ++At) {
        EXPECT_EQ(Tabbed[At].first, static_cast<int>(At)) << Tabbed[At].second;
        Names.push_back(Tabbed[At].second);
    }
    EXPECT_EQ(Names, Order);
}

// Every control inside the client area, none over another but the two
// sizes, of which the dialog shows one; the preview, 400 pixels and its
// frame, beside the rows.
TEST(FormDescriptions, ExportDialogPlacesNothingOverAnother)
{
    const TFormDescription &Form = ExportDialogDescription;
    const auto Overlap = [](const TControlDescription &A, const TControlDescription &B) {
        return A.Left < B.Left + B.Width && B.Left < A.Left + A.Width && A.Top < B.Top + B.Height && B.Top < A.Top + A.Height;
    };
    for (const TControlDescription &Control : Form.Controls) {
        EXPECT_GE(Control.Left, 0) << Control.Name;
        EXPECT_GE(Control.Top, 0) << Control.Name;
        EXPECT_GT(Control.Width, 0) << Control.Name;
        EXPECT_GT(Control.Height, 0) << Control.Name;
        EXPECT_LE(Control.Left + Control.Width, Form.ClientWidth) << Control.Name;
        EXPECT_LE(Control.Top + Control.Height, Form.ClientHeight) << Control.Name;
        for (const TControlDescription &Other : Form.Controls) {
            const bool TheSizes = std::set<std::string_view>{Control.Name, Other.Name} ==
                                  std::set<std::string_view>{"TileSizeSpinBox", "ImageSideComboBox"};
            if (&Other < &Control && !TheSizes) {
                EXPECT_FALSE(Overlap(Control, Other)) << Control.Name << " over " << Other.Name;
            }
        }
    }
    const TControlDescription &Preview = Described(Form, "Preview");
    EXPECT_EQ(std::tuple(Preview.Kind, Preview.Width, Preview.Height), std::tuple(TControlKind::PaintBox, 402, 402));
    for (const TControlDescription &Control : Form.Controls)
        if (Control.Top < Preview.Top + Preview.Height && Control.Name != "Preview") {
            EXPECT_LE(Control.Left + Control.Width, Preview.Left) << Control.Name;
        }
}
