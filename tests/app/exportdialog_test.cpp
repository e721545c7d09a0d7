/*
 * Drives TExportDialog through the tests' widget set by control name, checking what it shows and
 * enables and the request it builds. Each test starts from the ExportDialog fixture below, which
 * proposes a temporary folder and shows pavement 3 of seed 7. Answers to questions and to modal,
 * save and colour dialogs are queued on Widgets() before the action that raises them. What was
 * asked is then read back from the same object. Choices() and Request() expose the dialog's model
 * directly after each change, beside what its controls show.
 */
#include "app/exportdialog.h"
#include "app/pavementexport.h"
#include "imagefile/imageformatnames.h"
#include "platform/runtime/utf8path.h"
#include "render/materialrequest.h"
#include "render/renderpavement.h"
#include "tests/app/exportdialogfixture.h"
#include "tests/render/rendererrun.h"
#include "tests/support/casename.h"
#include "tests/support/images.h"
#include "tests/support/shellwords.h"
#include "tests/support/tempdir.h"
#include "tests/testwidgetset/testbutton.h"
#include "tests/testwidgetset/testcheckbox.h"
#include "tests/testwidgetset/testcombobox.h"
#include "tests/testwidgetset/testedit.h"
#include "tests/testwidgetset/testfloatspinedit.h"
#include "tests/testwidgetset/testlabel.h"
#include "tests/testwidgetset/testspinedit.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The Export dialog's logic on the tests' widget set: what it shows and
// enables, the request and files of its choices, and its dialogs.

namespace {

class ExportDialog : public ExportDialogTest {
public:
    ExportDialog()
    {
        // Proposing the folder and then showing the pavement gives every test the same start: the
        // name Dir/pavement.png and the label "seed 7, pavement 3".
        Dialog->ProposeIn(Dir.Path().string());
        Dialog->ShowPavement(PavementOf(7, 3), 7, 3);
    }

    // Replaces the whole text, unlike TTestEdit::Type, which types over the selection as a user
    // would.
    void Type(const std::string &Name) { In<TTestEdit>("FileNameEdit").SetText(Name); }
    bool Enabled(std::string_view Name) { return Peer().FindControl(Name)->Enabled(); }
    bool Visible(std::string_view Name) { return Peer().FindControl(Name)->Visible(); }
    std::string Caption(std::string_view Name) { return In<TTestLabel>(Name).Caption(); }
    void Check(std::string_view Name, bool Checked) { In<TTestCheckBox>(Name).SetChecked(Checked); }

    // Lives for the whole test, so files the dialog names in it stay checkable until the end.
    TTempDir Dir;
};

TEST_F(ExportDialog, OpensWithTheDefaultsAndTheStemSelected)
{
    EXPECT_EQ(Dialog->Caption(), "Export");
    const TTestEdit &Name = In<TTestEdit>("FileNameEdit");
    EXPECT_EQ(Name.Text(), Dir / "pavement.png");
    EXPECT_EQ(Name.SelectedText(), "pavement");
    EXPECT_TRUE(Name.Focused());
    EXPECT_EQ(In<TTestSpinEdit>("TileSizeSpinBox").Value(), 256);
    EXPECT_EQ(In<TTestSpinEdit>("TileSizeSpinBox").MinValue(), 1);
    // 2560 pixels from tiles of 256 means ten tiles across; the image-side mode below relies on
    // the same ten.
    EXPECT_EQ(Caption("ImageSizeLabel"), "2560 × 2560 pixels");
    EXPECT_EQ(In<TTestButton>("TileColorButton").Caption(), "#808080");
    EXPECT_EQ(In<TTestButton>("TileColorButton").Swatch(), RGBToColor(0x80, 0x80, 0x80));
    EXPECT_EQ(In<TTestFloatSpinEdit>("SurfaceRoughnessSpinBox").Value(), 0.65);
    EXPECT_EQ(In<TTestFloatSpinEdit>("ReliefSpinBox").Value(), TNormalSettings().Relief);
    EXPECT_EQ(In<TTestComboBox>("ImageSideComboBox").Text(), "2048");
    EXPECT_EQ(Caption("PavementLabel"), "seed 7, pavement 3");
    // Only the albedo is chosen at first, and neither the material nor the two-by-two preview is.
    for (const auto &[Box, Checked] : std::vector<std::pair<std::string_view, bool>>{{"AlbedoCheckBox", true}, {"HeightCheckBox", false},
             {"NormalCheckBox", false}, {"RoughnessCheckBox", false}, {"OcclusionCheckBox", false}, {"MaterialCheckBox", false},
             {"TwoByTwoCheckBox", false}})
        EXPECT_EQ(In<TTestCheckBox>(Box).Checked(), Checked) << Box;
    // Named as the files would be; greyed unless chosen, the whole name in
    // the hint.
    const TTestLabel &Height = In<TTestLabel>("HeightNameLabel");
    EXPECT_EQ(Height.Caption(), "pavement-height.png");
    EXPECT_EQ(Height.Hint(), "pavement-height.png");
    EXPECT_FALSE(Height.Enabled());
    EXPECT_TRUE(Enabled("AlbedoNameLabel"));
    EXPECT_EQ(Caption("NormalNameLabel"), "pavement-normal.png");
    EXPECT_FALSE(Enabled("ConventionComboBox"));
    EXPECT_FALSE(Enabled("MaterialComboBox"));
    EXPECT_TRUE(Visible("TileSizeSpinBox"));
    EXPECT_FALSE(Visible("ImageSideComboBox"));
    EXPECT_FALSE(Visible("ProblemLabel"));
    // The default choices are valid, so both actions that need a request are enabled.
    EXPECT_TRUE(Enabled("ExportButton"));
    EXPECT_TRUE(Enabled("CopyCommandButton"));
}

// Typing at once renames the files, as in a file dialog, the selection
// counted in UTF-16 units: "ε" is one, "😀" two.
TEST_F(ExportDialog, TypingReplacesTheStemProposedInAnotherFolder)
{
    TTestEdit &Name = In<TTestEdit>("FileNameEdit");
    // Types over the selected stem "pavement", keeping the folder and ".png".
    Name.Type("stone");
    EXPECT_EQ(Name.Text(), Dir / "stone.png");
    // Made from UTF-8 as the program makes its names: on Windows a narrow
    // string is read in the ANSI code page.
    Name.SetText(Utf8Name(Dir.Path() / Utf8Path("ε😀.tar.ppm")));
    TTempDir Other;
    Dialog->ProposeIn(Utf8Name(Other.Path()));
    EXPECT_EQ(Utf8Path(Name.Text()), Other.Path() / Utf8Path("ε😀.tar.ppm"));
    // The stem is everything before the last extension, "ε😀.tar": ε is 1 unit, 😀 is 2 and ".tar"
    // is 4, giving 7. Moving to another folder keeps the file name and selects the stem again.
    EXPECT_EQ(Name.SelLength(), 7);
    EXPECT_EQ(Name.SelectedText(), "ε😀.tar");
    Name.Type("b");
    // Typing replaces the selection and keeps ".ppm".
    EXPECT_EQ(Utf8Path(Dialog->Choices().FileName), Other.Path() / "b.ppm");
}

struct TTypedName {
    const char *What;
    std::string Typed;
    // In the folder proposed; a folder's ends with a separator.
    std::string Chosen;
    // Whether the dialog is expected to refuse the name as a folder's.
    bool Refused;
};

// What each name typed stands for: the folder proposed's where it names
// none, a PNG where it has no extension, a folder's where it ends with a
// separator or is an existing folder.
TEST_F(ExportDialog, ReadsTheNameTypedAsSaveAsDoes)
{
    // Created so that "gui" typed without a separator is still read as an existing folder.
    std::filesystem::create_directory(Dir.Path() / "gui");
    const std::string Folder = Dir.Path().string(), Parent = Dir.Path().parent_path().string();
    // "elsewhere" does not exist, yet "elsewhere/.." is resolved away; relative names resolve
    // against the proposed folder, and an empty name names the folder itself.
    const std::vector<TTypedName> Cases{
        {"a name alone", "a", Folder + "/a.png", false},
        {"a name with its extension", "a.ppm", Folder + "/a.ppm", false},
        {"a name in another folder", Parent + "/elsewhere/../b", Parent + "/b.png", false},
        {"a relative folder", "sub/../c.pgm", Folder + "/c.pgm", false},
        {"an existing folder", "gui", Folder + "/gui/", true},
        {"an existing folder with a separator", "gui/", Folder + "/gui/", true},
        {"a new folder", "new/", Folder + "/new/", true},
        {"nothing", "", Folder + "/", true},
    };
    for (const TTypedName &Case : Cases) {
        Type(Case.Typed);
        EXPECT_EQ(Utf8Path(Dialog->Choices().FileName), Utf8Path(Case.Chosen)) << Case.What;
        EXPECT_EQ(Enabled("ExportButton"), !Case.Refused) << Case.What;
        EXPECT_EQ(Enabled("CopyCommandButton"), !Case.Refused) << Case.What;
        EXPECT_EQ(Visible("ProblemLabel"), Case.Refused) << Case.What;
        // Request() is empty exactly when the name is refused, matching the greyed buttons.
        EXPECT_EQ(Dialog->Request().has_value(), !Case.Refused) << Case.What;
        if (Case.Refused) {
            EXPECT_EQ(Caption("ProblemLabel"), "the name is a folder's; give the file a name in it") << Case.What;
        }
    }
    // Enter, with Export greyed, ends nothing.
    Peer().PressEnter();
    EXPECT_FALSE(Peer().ModalEnded());
}

TEST_F(ExportDialog, ShowsTheProblemOfTheChoicesInItsWords)
{
    // Type takes Dir / "p.gif" as a whole path, replacing the proposed one.
    Type(Dir / "p.gif");
    EXPECT_TRUE(Visible("ProblemLabel"));
    EXPECT_EQ(Caption("ProblemLabel"), "the name must end in .png, .ppm or .pgm");
    // The hint repeats the caption so that the whole text can be read when the label cuts it
    // short.
    EXPECT_EQ(In<TTestLabel>("ProblemLabel").Hint(), Caption("ProblemLabel"));
    EXPECT_FALSE(Enabled("ExportButton"));
    Type(Dir / "p.png");
    EXPECT_FALSE(Visible("ProblemLabel"));
    EXPECT_TRUE(Enabled("ExportButton"));
}

// The size asked for shows its own control, and beside it the other size:
// 64 pixels across 10 tiles are tiles of 6.4.
TEST_F(ExportDialog, ShowsTheImageSideOrTheTileSizeAsAsked)
{
    // Item 1 switches to choosing the image's side; its default of 2048 across ten tiles gives
    // tiles of 204.8.
    In<TTestComboBox>("SizeModeComboBox").SetItemIndex(1);
    EXPECT_FALSE(Visible("TileSizeSpinBox"));
    EXPECT_TRUE(Visible("ImageSideComboBox"));
    EXPECT_EQ(Caption("ImageSizeLabel"), "px, tiles of 204.8 px");
    TTestComboBox &Side = In<TTestComboBox>("ImageSideComboBox");
    Side.SetText("64");
    EXPECT_EQ(Caption("ImageSizeLabel"), "px, tiles of 6.4 px");
    // ImageSize is set only in this mode; going back to tile size empties it again.
    EXPECT_EQ(Dialog->Request()->Pavement.ImageSize, (TImageSize{64, 64}));
    // Not an image's side: the text stays.
    Side.SetText("-3");
    // Neither "-3" nor "x" is accepted, so the box returns to the last side it took.
    Side.SetText("x");
    EXPECT_EQ(Side.Text(), "64");
    In<TTestComboBox>("SizeModeComboBox").SetItemIndex(0);
    EXPECT_TRUE(Visible("TileSizeSpinBox"));
    EXPECT_FALSE(Dialog->Request()->Pavement.ImageSize);
}

TEST_F(ExportDialog, EnablesTheConventionWithTheNormalMapAndTheContainerWithTheMaterial)
{
    Check("NormalCheckBox", true);
    EXPECT_TRUE(Enabled("ConventionComboBox"));
    EXPECT_TRUE(Enabled("NormalNameLabel"));
    Check("MaterialCheckBox", true);
    EXPECT_TRUE(Enabled("MaterialComboBox"));
    EXPECT_TRUE(Enabled("MaterialNameLabel"));
    // The displacement's extension is whatever MaterialDisplacementFormat names. A .glb lists only
    // itself and the displacement, since its other images are held inside it; a .gltf lists each
    // image file.
    const std::string Displacement = "pavement_Displacement." + std::string(ImageFormatName(MaterialDisplacementFormat()));
    EXPECT_EQ(Caption("MaterialNameLabel"), "pavement.glb, " + Displacement);
    In<TTestComboBox>("MaterialComboBox").SetItemIndex(1);
    EXPECT_EQ(Caption("MaterialNameLabel"),
        "pavement.gltf, pavement_Color.png, pavement_NormalGL.png, pavement_ORM.png, " + Displacement);
    Check("NormalCheckBox", false);
    Check("MaterialCheckBox", false);
    EXPECT_FALSE(Enabled("ConventionComboBox"));
    EXPECT_FALSE(Enabled("MaterialComboBox"));
}

// Choose changes the dialog and Expect checks the request that results.
struct TChosenRequest {
    const char *What;
    std::function<void(ExportDialog &)> Choose;
    std::function<void(const TRenderRequest &)> Expect;
};

// The request of each choice, as worked out from the choices by hand.
TEST_F(ExportDialog, AsksTheRenderForWhatIsChosen)
{
    const std::string Folder = Dir.Path().string();
    // The cases run in order on one dialog without resetting it, so each starts from the previous
    // one's choices: the material's m.glb comes from the "m.pgm" typed in the second case.
    const std::vector<TChosenRequest> Cases{
        {"the defaults", [](ExportDialog &) {},
            [&](const TRenderRequest &Request) {
                ASSERT_EQ(Request.Outputs.size(), 1u);
                EXPECT_EQ(Request.Outputs[0].Map, TMapKind::Albedo);
                EXPECT_EQ(Utf8Path(Request.Outputs[0].Destination), Utf8Path(Folder + "/pavement.png"));
                EXPECT_EQ(Request.Outputs[0].Format, TImageFormat::Png);
                EXPECT_EQ(Request.Pavement.TileSize, 256);
                EXPECT_EQ(Request.Pavement.TileColor, RGBToColor(0x80, 0x80, 0x80));
                EXPECT_EQ(Request.Seed, 7u);
                EXPECT_EQ(Request.PavementNumber, 3u);
                EXPECT_FALSE(Request.Material);
            }},
        {"three maps in PGM and PPM",
            [&](ExportDialog &Test) {
                Test.Type(Folder + "/m.pgm");
                Test.Check("HeightCheckBox", true);
                Test.Check("NormalCheckBox", true);
                Test.In<TTestComboBox>("ConventionComboBox").SetItemIndex(1);
                // The spin box keeps two decimals, so 5.126 is expected back as 5.13.
                Test.In<TTestFloatSpinEdit>("ReliefSpinBox").SetValue(5.126);
                Test.In<TTestSpinEdit>("TileSizeSpinBox").SetValue(13);
            },
            [&](const TRenderRequest &Request) {
                ASSERT_EQ(Request.Outputs.size(), 3u);
                EXPECT_EQ(Utf8Path(Request.Outputs[0].Destination), Utf8Path(Folder + "/m.pgm"));
                EXPECT_EQ(Utf8Path(Request.Outputs[1].Destination), Utf8Path(Folder + "/m-height.pgm"));
                EXPECT_EQ(Request.Outputs[1].Format, TImageFormat::Pgm);
                EXPECT_EQ(Utf8Path(Request.Outputs[2].Destination), Utf8Path(Folder + "/m-normal.ppm"));
                EXPECT_EQ(Request.Outputs[2].Format, TImageFormat::Ppm);
                EXPECT_EQ(Request.Pavement.Normal.Convention, TNormalConvention::DirectX);
                // Two decimals, as the spin box shows it.
                EXPECT_EQ(Request.Pavement.Normal.Relief, 5.13);
                EXPECT_EQ(Request.Pavement.TileSize, 13);
            }},
        {"the roughness, the variation and the material",
            [&](ExportDialog &Test) {
                for (const char *Map : {"AlbedoCheckBox", "HeightCheckBox", "NormalCheckBox"})
                    Test.Check(Map, false);
                Test.Check("RoughnessCheckBox", true);
                Test.Check("OcclusionCheckBox", true);
                Test.Check("MaterialCheckBox", true);
                Test.In<TTestFloatSpinEdit>("SurfaceRoughnessSpinBox").SetValue(0.4);
                // 1.5 is above the variation's range and is expected to come back as 1.
                Test.In<TTestFloatSpinEdit>("VariationSpinBox").SetValue(1.5);
            },
            [&](const TRenderRequest &Request) {
                ASSERT_EQ(Request.Outputs.size(), 2u);
                EXPECT_EQ(Request.Outputs[0].Map, TMapKind::Roughness);
                EXPECT_EQ(Request.Outputs[1].Map, TMapKind::Occlusion);
                EXPECT_EQ(Request.Pavement.SurfaceRoughness, 0.4);
                // Within its range.
                EXPECT_EQ(Request.Pavement.Variation, 1);
                ASSERT_TRUE(Request.Material);
                // The material is named after the albedo's name even though the albedo map itself
                // is no longer chosen.
                EXPECT_EQ(Utf8Path(Request.Material->Destination), Utf8Path(Folder + "/m.glb"));
            }},
    };
    for (const TChosenRequest &Case : Cases) {
        Case.Choose(*this);
        ASSERT_TRUE(Dialog->Request()) << Case.What << ": " << Caption("ProblemLabel");
        Case.Expect(*Dialog->Request());
    }
}

TEST_F(ExportDialog, AsksBeforeReplacingFilesAndExportsOnlyOnYes)
{
    // An existing file at the height map's path is what triggers the question.
    WriteWholeFile(Dir.Path() / "p-height.png", "kept");
    Type(Dir / "p.png");
    Check("HeightCheckBox", true);
    // Answering No leaves the dialog open for other choices.
    Widgets().AnswerQuestion(false);
    Peer().PressEnter();
    ASSERT_EQ(Widgets().Messages().size(), 1u);
    EXPECT_EQ(Widgets().Messages()[0].Kind, TMessageKind::Question);
    EXPECT_EQ(Widgets().Messages()[0].Text, "p-height.png is already there. Replace?");
    EXPECT_EQ(Widgets().Messages()[0].Owner, Dialog.get());
    EXPECT_FALSE(Peer().ModalEnded());

    Widgets().AnswerQuestion(true);
    In<TTestButton>("ExportButton").Click();
    // The second message is the same question, now answered Yes.
    EXPECT_EQ(Widgets().Messages().size(), 2u);
    EXPECT_TRUE(Peer().ModalEnded());
    EXPECT_EQ(Peer().ModalResult(), TModalResult::Ok);
    // The file still holds "kept" after Ok, so ending the dialog writes nothing itself; the files
    // are written from the request afterwards.
    EXPECT_EQ(ReadWholeFile(Dir.Path() / "p-height.png"), "kept");
}

TEST_F(ExportDialog, ExportsWithoutAQuestionWhereNoFileIsThere)
{
    // The callback runs once the dialog is modal and presses Enter as a user would.
    Widgets().AnswerModal([this](TForm &) { Peer().PressEnter(); });
    EXPECT_EQ(Dialog->ShowModal(), TModalResult::Ok);
    EXPECT_TRUE(Widgets().Messages().empty());
    EXPECT_TRUE(Dialog->Request());
}

// Escape, Cancel and the window's close box end it with Cancel, and drop the
// preview's maps being made: opened again on another pavement, it shows
// that one.
TEST_F(ExportDialog, CancelAndCloseEndItAndDropThePreviewBeingMade)
{
    const std::vector<std::pair<const char *, std::function<void()>>> Cancels{
        {"Escape", [this] { Peer().PressEscape(); }},
        {"Cancel", [this] { In<TTestButton>("CancelButton").Click(); }},
        {"the close box", [this] { Peer().Close(); }},
    };
    // Each round shows a different pavement, 4, 5 and 6, so a preview left over from an earlier
    // round would show the wrong one.
    std::uint32_t Number = 3;
    for (const auto &[What, Cancel] : Cancels) {
        ++Number;
        Dialog->ShowPavement(PavementOf(7, Number), 7, Number);
        // The preview's maps are made by posted work, so none is current right after ShowPavement.
        EXPECT_FALSE(Dialog->Preview.Current()) << What;
        Widgets().AnswerModal([&Cancel](TForm &) { Cancel(); });
        EXPECT_EQ(Dialog->ShowModal(), TModalResult::Cancel) << What;
        // Cancelling drops the work in progress rather than leaving it to finish.
        EXPECT_FALSE(Dialog->Preview.Current()) << What;
    }
    Dialog->ShowPavement(PavementOf(7, 9), 7, 9);
    // Running the posted work must yield pavement 9 itself, not one of the cancelled ones.
    ASSERT_TRUE(Widgets().RunPostedUntil([this] { return Dialog->Preview.Current(); }));
    EXPECT_EQ(Dialog->Preview.ShownAsk()->Grid, PavementOf(7, 9));
    EXPECT_EQ(Dialog->Preview.ShownAsk()->Number, 9u);
}

TEST_F(ExportDialog, BrowsesForTheNameInTheFolderOfTheOneTyped)
{
    // nullopt is the user cancelling the save dialog, so the typed name stays.
    Widgets().AnswerSaveDialog(std::nullopt);
    In<TTestButton>("BrowseButton").Click();
    EXPECT_EQ(In<TTestEdit>("FileNameEdit").Text(), Dir / "pavement.png");
    const std::string Chosen = (std::filesystem::temp_directory_path() / "chosen.ppm").string();
    Widgets().AnswerSaveDialog(Chosen);
    // Alt+B runs Browse just as the click does.
    Peer().PressMnemonic('b');
    EXPECT_EQ(In<TTestEdit>("FileNameEdit").Text(), Chosen);
    ASSERT_EQ(Widgets().SaveDialogsAsked().size(), 2u);
    const TSaveDialogOptions &Asked = Widgets().SaveDialogsAsked()[0];
    EXPECT_EQ(Asked.Title, "Export As");
    EXPECT_EQ(Asked.FilterName, "Images");
    EXPECT_EQ(Asked.FilterPatterns, (std::vector<std::string>{"*.png", "*.ppm", "*.pgm"}));
    EXPECT_EQ(Asked.DefaultExt, "png");
    EXPECT_EQ(Utf8Path(Asked.InitialDir), Dir.Path());
    // The save dialog gets the folder and the file name separately.
    EXPECT_EQ(Asked.FileName, "pavement.png");
    // Export asks once for all the files it would replace.
    EXPECT_FALSE(Asked.ConfirmOverwrite);
}

TEST_F(ExportDialog, AsksForTheTileColourFromTheOneChosen)
{
    Widgets().AnswerColorDialog(RGBToColor(0xc8, 0x7d, 0x32));
    In<TTestButton>("TileColorButton").Click();
    // Cancelling the colour dialog keeps the colour chosen before.
    Widgets().AnswerColorDialog(std::nullopt);
    Peer().PressMnemonic('c');
    // Alt+C only focuses the button and asks nothing, so the count stays at one.
    ASSERT_EQ(Widgets().ColorDialogsAsked().size(), 1u);
    EXPECT_EQ(Widgets().ColorDialogsAsked()[0].Title, "Tile Colour");
    EXPECT_EQ(Widgets().ColorDialogsAsked()[0].Initial, RGBToColor(0x80, 0x80, 0x80));
    // Alt+C focuses the colour's button; Space then asks.
    EXPECT_TRUE(In<TTestButton>("TileColorButton").Focused());
    In<TTestButton>("TileColorButton").Click();
    ASSERT_EQ(Widgets().ColorDialogsAsked().size(), 2u);
    // The second dialog starts from the colour chosen first.
    EXPECT_EQ(Widgets().ColorDialogsAsked()[1].Initial, RGBToColor(0xc8, 0x7d, 0x32));
    EXPECT_EQ(In<TTestButton>("TileColorButton").Caption(), "#c87d32");
    EXPECT_EQ(In<TTestButton>("TileColorButton").Swatch(), RGBToColor(0xc8, 0x7d, 0x32));
    EXPECT_EQ(Dialog->Request()->Pavement.TileColor, RGBToColor(0xc8, 0x7d, 0x32));
}

TEST_F(ExportDialog, TabGoesThroughTheControlsInTheirOrder)
{
    // Checking the material enables its combo box, which then takes part in the tab order; the
    // disabled convention box and the hidden image-side box are absent from it.
    Check("MaterialCheckBox", true);
    // Focus starts on FileNameEdit, so the order runs from the control after it and wraps back to
    // it.
    const std::vector<std::string_view> Order{"BrowseButton", "SizeModeComboBox", "TileSizeSpinBox", "TileColorButton", "AlbedoCheckBox",
        "HeightCheckBox", "NormalCheckBox", "RoughnessCheckBox", "OcclusionCheckBox", "MaterialCheckBox", "MaterialComboBox",
        "ReliefSpinBox", "SurfaceRoughnessSpinBox", "VariationSpinBox", "CopyCommandButton", "Preview", "TwoByTwoCheckBox",
        "ExportButton", "CancelButton", "FileNameEdit"};
    for (const std::string_view Name : Order) {
        Peer().PressTab();
        EXPECT_EQ(Peer().FocusedControl(), Peer().FindControl(Name)) << Name;
    }
}

} // namespace
