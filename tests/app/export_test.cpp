/*
 * Drives the running program's Export dialog through its named Qt controls and checks the files it
 * writes against the tile engine's drawing and the renderer's own files. Each test runs its steps
 * inside RunProgram. OpenExportDialog registers its answer before pressing Ctrl+E, so the answer
 * is in place when the dialog opens, and ExportWith ends that answer with Enter in the name field.
 * ExportEnds then waits for Form1 to stop exporting before any file is read. Exported files are
 * moved aside under an exported- prefix, so the next export, or the renderer run for comparison,
 * can write the same names.
 */
#include "app/exportdialog.h"
#include "app/form1.h"
#include "app/pavementexport.h"
#include "common/ltrace_unit.h"
#include "platform/forms/menuitem.h"
#include "imagefile/imageformatnames.h"
#include "render/materialrequest.h"
#include "render/renderpavement.h"
#include "platform/runtime/randomgenerator.h"
#include "platform/runtime/random.h"
#include "tests/app/programfixture.h"
#include "tests/render/rendererrun.h"
#include "tests/support/images.h"
#include "tests/support/shellwords.h"
#include "tests/support/tempdir.h"
#include "tiles/pavementgenerator.h"
#include "tiles/tilegrid.h"

#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Exports through the Qt widget set, whose dialogs offscreen are Qt's own,
// which the test drives.
class Export : public Program {
protected:
    // Hides the fixture's RunProgram, so every test here, calling it unqualified, has the trace
    // window closed once its steps return.
    static void RunProgram(const std::function<void()> &Steps)
    {
        Program::RunProgram([Steps] {
            Steps();
            TraceWindow().close();
        });
    }
};

QWidget &ExportWindow()
{
    // Dereferences Form1, so it is only of use while the program runs.
    return WindowOf(*Form1->ExportDialog);
}

// The Export dialog's control of that name, as the Qt widget set made it.
template <class TWidget>
TWidget *In(const char *Name)
{
    auto *Found = ExportWindow().findChild<TWidget *>(Name);
    // A missing control records a failure that names it, and the pointer, null then, is still
    // returned.
    EXPECT_NE(Found, nullptr) << Name;
    return Found;
}

void OpenExportDialog(const std::function<void(TExportDialog &)> &Answer)
{
    // The pavement window is made active first so that the key sequence goes to Form1's window;
    // the answer then receives the TExportDialog rather than the bare QDialog.
    ActivatePavementWindow();
    AnswerNext<QDialog>([Answer](QDialog &) { Answer(*Form1->ExportDialog); });
    QTest::keySequence(&Form1Window(), QKeySequence(Qt::CTRL | Qt::Key_E));
}

// Closes the dialog as its Cancel button does.
void Reject()
{
    In<QPushButton>("CancelButton")->click();
}

// Opens the export dialog with its key, has Choose set it, and exports what
// it shows with Enter.
void ExportWith(const std::function<void(TExportDialog &)> &Choose)
{
    OpenExportDialog([Choose](TExportDialog &Dialog) {
        Choose(Dialog);
        // Return in the name field exports because the Export button is the dialog's default, as
        // the first test checks.
        QTest::keyClick(In<QLineEdit>("FileNameEdit"), Qt::Key_Return);
    });
}

// The wait gives up after two minutes only so that an export that never
// ends cannot hang the test.
bool ExportEnds()
{
    // qWaitFor processes events between polls, so the program keeps running while the test waits;
    // it returns false on timeout, which callers assert against.
    return QTest::qWaitFor([] { return !Form1->Exporting(); }, 120000);
}

void ChooseTileColor(const QColor &Color)
{
    // Queued before the click that opens the colour dialog; accepting makes the chosen colour the
    // button's, shown as its hex text.
    AnswerNext<QColorDialog>([Color](QColorDialog &Colors) {
        Colors.setCurrentColor(Color);
        Colors.accept();
    });
    QTest::mouseClick(In<QPushButton>("TileColorButton"), Qt::LeftButton);
}

// The message box that a failure shows later, on its own: the box is
// answered from within its own event loop, whenever it comes.
// WhileShown runs first, with the box up.
void AnswerMessageBoxWhenShown(QString &Text, const std::function<void()> &WhileShown = {})
{
    // Parented to the form window, so the timer goes with it if no box ever comes; it ticks every
    // 10 ms.
    auto *Poll = new QTimer(&Form1Window());
    QObject::connect(Poll, &QTimer::timeout, [Poll, &Text, WhileShown] {
        // Ticks on which no message box is the active modal widget do nothing.
        if (auto *Box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            // Text is held by reference, so the caller's QString must outlive the box; callers
            // wait for it to become non-empty.
            Text = Box->text();
            if (WhileShown)
                WhileShown();
            Box->accept();
            // deleteLater rather than delete, as the timer is inside its own timeout handler; each
            // call answers one box.
            Poll->deleteLater();
        }
    });
    Poll->start(10);
}

// The shown pavement at TileSize pixels in TileColor, as the tile engine
// draws it, apart from any file.
TImage EnginePavement(int TileSize, TGraphicsColor TileColor = PrimaryColor)
{
    TTileEngine Engine(TileSize, TileColor);
    std::unique_ptr<TBitmap> Pavement;
    // Uses the grooves Form1 currently shows, so the result follows any clicks made before;
    // DrawPavement fills the unique_ptr.
    DrawPavement(Engine, Form1->PavementGrooves(), Pavement);
    return ImageOf(*Pavement);
}

// What the renderer writes of the shown pavement at TileSize for Outputs.
void RenderShown(int TileSize, std::vector<TRenderOutput> Outputs, TNormalSettings Normal = {})
{
    TRenderRequest Request;
    Request.Pavement.TileSize = TileSize;
    Request.Pavement.Normal = Normal;
    Request.Outputs = std::move(Outputs);
    // The progress callback discards both counts; the files are read right after this returns.
    RenderPavement(Request, Form1->PavementGrooves(), [](std::int64_t, std::int64_t) {});
}

TEST_F(Export, OpensWithTheDefaultsInTheFolderLastUsedAndWritesTheAlbedoAt256Pixels)
{
    TTempDir Dir;
    RunProgram([&] {
        ActivatePavementWindow();
        // Saving first sets the folder the export starts in, so the default name is pavement.png
        // beside saved.png.
        ChooseInSaveAsDialog(Dir.Path() / "saved.png");
        QTest::keySequence(&Form1Window(), QKeySequence::Save);

        ExportWith([&](TExportDialog &) {
            EXPECT_EQ(ExportWindow().windowTitle(), "Export");
            EXPECT_EQ(In<QLineEdit>("FileNameEdit")->text().toStdString(), (Dir.Path() / "pavement.png").string());
            EXPECT_TRUE(QTest::qWaitFor([] { return In<QLineEdit>("FileNameEdit")->hasFocus(); }));
            EXPECT_EQ(In<QSpinBox>("TileSizeSpinBox")->value(), 256);
            EXPECT_EQ(In<QSpinBox>("TileSizeSpinBox")->minimum(), 1);
            // 2560 is ten times the 256-pixel tile size; the same 2560 comes back as the height
            // map's width in a later test.
            EXPECT_EQ(In<QLabel>("ImageSizeLabel")->text(), "2560 × 2560 pixels");
            EXPECT_EQ(In<QPushButton>("TileColorButton")->text(), "#808080");
            EXPECT_TRUE(In<QCheckBox>("AlbedoCheckBox")->isChecked());
            EXPECT_FALSE(In<QCheckBox>("HeightCheckBox")->isChecked());
            EXPECT_FALSE(In<QCheckBox>("NormalCheckBox")->isChecked());
            EXPECT_FALSE(In<QCheckBox>("RoughnessCheckBox")->isChecked());
            EXPECT_FALSE(In<QCheckBox>("OcclusionCheckBox")->isChecked());
            // Disabled while the normal map is unchecked.
            EXPECT_FALSE(In<QComboBox>("ConventionComboBox")->isEnabled());
            EXPECT_EQ(In<QDoubleSpinBox>("SurfaceRoughnessSpinBox")->value(), 0.65);
            EXPECT_FALSE(In<QCheckBox>("TwoByTwoCheckBox")->isChecked());
            EXPECT_EQ(In<QLabel>("AlbedoNameLabel")->text(), "pavement.png");
            EXPECT_EQ(In<QLabel>("HeightNameLabel")->text(), "pavement-height.png");
            EXPECT_EQ(In<QLabel>("NormalNameLabel")->text(), "pavement-normal.png");
            const QPushButton *Export = In<QPushButton>("ExportButton");
            EXPECT_EQ(Export->text(), "Export");
            EXPECT_TRUE(Export->isDefault());
        });
        ASSERT_TRUE(ExportEnds());
        // At the defaults, only the albedo is written, so a single file joins saved.png; the
        // expected names are listed in the sorted order Entries gives.
        EXPECT_EQ(ReadPng(Dir.Path() / "pavement.png").Image, EnginePavement(256));
        EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"pavement.png", "saved.png"}));
    });
}

// One export: a label for failure messages, the dialog settings it makes, and the files it must
// leave, sorted as Entries lists them.
struct TChosenExport {
    const char *What;
    std::function<void(TExportDialog &)> Choose;
    std::vector<std::string> Files;
};

TEST_F(Export, WritesTheFilesOfEachChoiceAsTheRendererDoes)
{
    // Expected first takes the exported files under the exported- prefix, then the renderer's own
    // files under the plain names, so each pair sits side by side.
    TTempDir Dir, Expected;
    const QColor Copper(0xc8, 0x7d, 0x32);
    const std::vector<TChosenExport> Cases{
        {"the native size",
            [&](TExportDialog &) {
                In<QLineEdit>("FileNameEdit")->setText(QString::fromStdString(Dir / "native.png"));
                // 30 pixels in the default colour is the pavement as shown, compared below with
                // PavBmp.
                In<QSpinBox>("TileSizeSpinBox")->setValue(30);
            },
            {"native.png"}},
        {"a colour in a PPM",
            [&](TExportDialog &) {
                In<QLineEdit>("FileNameEdit")->setText(QString::fromStdString(Dir / "colour.ppm"));
                In<QSpinBox>("TileSizeSpinBox")->setValue(45);
                ChooseTileColor(Copper);
                EXPECT_EQ(In<QPushButton>("TileColorButton")->text(), "#c87d32");
            },
            {"colour.ppm"}},
        {"the height map alone",
            [&](TExportDialog &) {
                In<QLineEdit>("FileNameEdit")->setText(QString::fromStdString(Dir / "h.png"));
                In<QSpinBox>("TileSizeSpinBox")->setValue(13);
                // Puts the colour back to grey, since the dialog keeps the copper the previous
                // case chose.
                ChooseTileColor(QColor(0x80, 0x80, 0x80));
                In<QCheckBox>("AlbedoCheckBox")->setChecked(false);
                // With the albedo off, only the height map is written, named from the base name
                // with -height.
                In<QCheckBox>("HeightCheckBox")->setChecked(true);
            },
            {"h-height.png"}},
        {"all three in PGM and PPM, DirectX, a relief of 5",
            [&](TExportDialog &) {
                // The tile size of 13 carries over from the previous case; the albedo is turned
                // back on because that case turned it off.
                In<QLineEdit>("FileNameEdit")->setText(QString::fromStdString(Dir / "m.pgm"));
                In<QCheckBox>("AlbedoCheckBox")->setChecked(true);
                In<QCheckBox>("NormalCheckBox")->setChecked(true);
                // Index 1 is DirectX, matching the convention passed to RenderShown below.
                In<QComboBox>("ConventionComboBox")->setCurrentIndex(1);
                In<QDoubleSpinBox>("ReliefSpinBox")->setValue(5);
                EXPECT_EQ(In<QLabel>("HeightNameLabel")->text(), "m-height.pgm");
                // The height map follows the name into PGM, while the normal map, written as RGB,
                // goes to PPM.
                EXPECT_EQ(In<QLabel>("NormalNameLabel")->text(), "m-normal.ppm");
            },
            {"m-height.pgm", "m-normal.ppm", "m.pgm"}},
    };
    RunProgram([&] {
        for (const TChosenExport &Case : Cases) {
            ExportWith(Case.Choose);
            ASSERT_TRUE(ExportEnds()) << Case.What;
            // Each case must leave exactly its own files, so a stray from an earlier case fails
            // here; the renames empty Dir for the next case.
            EXPECT_EQ(Dir.Entries(), Case.Files) << Case.What;
            for (const std::string &File : Case.Files)
                std::filesystem::rename(Dir.Path() / File, Expected.Path() / ("exported-" + File));
        }

        // At 30 pixels in the default colour the albedo is the pavement shown.
        EXPECT_EQ(ReadPng(Expected / "exported-native.png").Image, ImageOf(*Form1->PavBmp));
        EXPECT_EQ(ParsePnm(ReadWholeFile(Expected / "exported-colour.ppm")), EnginePavement(45, RGBToColor(0xc8, 0x7d, 0x32)));
        // The maps, against the renderer's own files of the same tiles.
        RenderShown(13, {{TMapKind::Height, Expected / "h-height.png", TImageFormat::Png, TImageColor::Grey16}});
        // Tile size, convention and relief of 5 are those the last case chose.
        RenderShown(13,
            {{TMapKind::Albedo, Expected / "m.pgm", TImageFormat::Pgm, TImageColor::Grey},
                {TMapKind::Height, Expected / "m-height.pgm", TImageFormat::Pgm, TImageColor::Grey16},
                {TMapKind::Normal, Expected / "m-normal.ppm", TImageFormat::Ppm, TImageColor::Rgb}},
            {TNormalConvention::DirectX, 5});
        // EXPECT_TRUE on == keeps a failure from printing both files' bytes.
        for (const std::string File : {"h-height.png", "m.pgm", "m-height.pgm", "m-normal.ppm"})
            EXPECT_TRUE(ReadWholeFile(Expected / ("exported-" + File)) == ReadWholeFile(Expected / File)) << File;
        // Ties the renderer's PGM albedo to the engine's drawing at 13 pixels too.
        EXPECT_EQ(ParsePnm(ReadWholeFile(Expected / "m.pgm")), EnginePavement(13));
    });
}

TEST_F(Export, RemembersItsChoicesForTheSession)
{
    TTempDir Dir;
    RunProgram([&] {
        ExportWith([&](TExportDialog &) {
            In<QLineEdit>("FileNameEdit")->setText(QString::fromStdString(Dir / "kept.png"));
            In<QSpinBox>("TileSizeSpinBox")->setValue(7);
            ChooseTileColor(QColor(0x20, 0x40, 0x60));
            In<QCheckBox>("HeightCheckBox")->setChecked(true);
            In<QCheckBox>("NormalCheckBox")->setChecked(true);
            In<QComboBox>("ConventionComboBox")->setCurrentIndex(1);
            In<QDoubleSpinBox>("ReliefSpinBox")->setValue(3.5);
            In<QDoubleSpinBox>("SurfaceRoughnessSpinBox")->setValue(0.3);
            In<QCheckBox>("OcclusionCheckBox")->setChecked(true);
            In<QCheckBox>("TwoByTwoCheckBox")->setChecked(true);
        });
        ASSERT_TRUE(ExportEnds());
        // Reopened only to read the controls back; Reject below makes sure nothing is exported a
        // second time.
        OpenExportDialog([&](TExportDialog &) {
            EXPECT_EQ(In<QLineEdit>("FileNameEdit")->text().toStdString(), Dir / "kept.png");
            EXPECT_EQ(In<QSpinBox>("TileSizeSpinBox")->value(), 7);
            EXPECT_EQ(In<QPushButton>("TileColorButton")->text(), "#204060");
            EXPECT_TRUE(In<QCheckBox>("AlbedoCheckBox")->isChecked() && In<QCheckBox>("HeightCheckBox")->isChecked() && In<QCheckBox>("NormalCheckBox")->isChecked());
            EXPECT_EQ(In<QComboBox>("ConventionComboBox")->currentIndex(), 1);
            EXPECT_EQ(In<QDoubleSpinBox>("ReliefSpinBox")->value(), 3.5);
            EXPECT_EQ(In<QDoubleSpinBox>("SurfaceRoughnessSpinBox")->value(), 0.3);
            EXPECT_TRUE(In<QCheckBox>("OcclusionCheckBox")->isChecked());
            EXPECT_TRUE(In<QCheckBox>("TwoByTwoCheckBox")->isChecked());
            Reject();
        });
        // From the first export only: the albedo, still on by default, plus height, normal and
        // occlusion; neither the roughness value nor 2×2 adds a file.
        EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"kept-height.png", "kept-normal.png", "kept-occlusion.png", "kept.png"}));
    });
}

// The command the dialog copies writes the very bytes that Export writes,
// for a pavement shown after clicks too.
TEST_F(Export, CopiesTheCommandThatWritesTheSameFiles)
{
    TTempDir Dir;
    // The displacement texture's extension comes from MaterialDisplacementFormat, so the expected
    // name follows whatever format it returns.
    const std::string Displacement = "c_Displacement." + std::string(ImageFormatName(MaterialDisplacementFormat()));
    RunProgram([&] {
        // Two clicks change the shown pavement, so the command must carry what identifies it: the
        // seed and pavement 3, as PavementLabel checks.
        for (int Click = 0; Click < 2; ++Click)
            QTest::mouseClick(&Button1Widget(), Qt::LeftButton);
        QString Command;
        ExportWith([&](TExportDialog &) {
            In<QLineEdit>("FileNameEdit")->setText(QString::fromStdString(Dir / "c.png"));
            In<QSpinBox>("TileSizeSpinBox")->setValue(13);
            ChooseTileColor(QColor(0x20, 0x40, 0x60));
            In<QCheckBox>("HeightCheckBox")->setChecked(true);
            In<QCheckBox>("NormalCheckBox")->setChecked(true);
            In<QCheckBox>("RoughnessCheckBox")->setChecked(true);
            In<QCheckBox>("OcclusionCheckBox")->setChecked(true);
            In<QDoubleSpinBox>("ReliefSpinBox")->setValue(3.25);
            In<QDoubleSpinBox>("SurfaceRoughnessSpinBox")->setValue(0.4);
            In<QDoubleSpinBox>("VariationSpinBox")->setValue(0.3);
            In<QCheckBox>("MaterialCheckBox")->setChecked(true);
            In<QComboBox>("MaterialComboBox")->setCurrentIndex(1);
            EXPECT_EQ(In<QLabel>("MaterialNameLabel")->text().toStdString(), "c.gltf, c_Color.png, c_NormalGL.png, c_ORM.png, " + Displacement);
            EXPECT_EQ(In<QLabel>("PavementLabel")->text().toStdString(), "seed " + std::to_string(RandSeed()) + ", pavement 3");
            EXPECT_EQ(In<QPushButton>("CopyCommandButton")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
            // Copied before Return exports, and read from the clipboard at once.
            QTest::mouseClick(In<QPushButton>("CopyCommandButton"), Qt::LeftButton);
            Command = QGuiApplication::clipboard()->text();
        });
        ASSERT_TRUE(ExportEnds());
        std::vector<std::string> Files{"c-height.png", "c-normal.png", "c-occlusion.png", "c-roughness.png", "c.gltf", "c.png", "c_Color.png",
            Displacement, "c_NormalGL.png", "c_ORM.png"};
        // Sorted so that it matches the order of Entries.
        std::ranges::sort(Files);
        ASSERT_EQ(Dir.Entries(), Files);
        for (const std::string &File : Files)
            std::filesystem::rename(Dir.Path() / File, Dir.Path() / ("exported-" + File));

        // ShellWords splits the command as a shell would, so the quoting of the temporary paths is
        // exercised; the first word is checked and dropped, since RunRenderer takes only the
        // arguments.
        std::vector<std::string> Words = ShellWords(Command.toStdString());
        ASSERT_FALSE(Words.empty());
        EXPECT_EQ(Words.front(), "paver-render") << Command.toStdString();
        Words.erase(Words.begin());
        const TRunResult Run = RunRenderer(Words);
        ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
        // The renderer wrote the plain names into Dir; each must equal its exported copy byte for
        // byte.
        for (const std::string &File : Files)
            EXPECT_TRUE(ReadWholeFile(Dir.Path() / File) == ReadWholeFile(Dir.Path() / ("exported-" + File))) << File;
    });
}

// The image's size asked for rather than the tile size: tiles of 6.4
// pixels, the command's --size, the same bytes.
TEST_F(Export, WritesAnImageSizeOfTilesThatAreNotWholePixels)
{
    TTempDir Dir;
    RunProgram([&] {
        QString Command;
        ExportWith([&](TExportDialog &) {
            In<QLineEdit>("FileNameEdit")->setText(QString::fromStdString(Dir / "s.png"));
            // Index 1 sizes the image instead of the tile, which hides the tile size spin box.
            In<QComboBox>("SizeModeComboBox")->setCurrentIndex(1);
            In<QComboBox>("ImageSideComboBox")->setCurrentText(QStringLiteral("64"));
            In<QCheckBox>("NormalCheckBox")->setChecked(true);
            EXPECT_FALSE(In<QSpinBox>("TileSizeSpinBox")->isVisibleTo(&ExportWindow()));
            // 64 pixels over ten tiles gives 6.4 pixels a tile.
            EXPECT_EQ(In<QLabel>("ImageSizeLabel")->text().toStdString(), "px, tiles of 6.4 px");
            QTest::mouseClick(In<QPushButton>("CopyCommandButton"), Qt::LeftButton);
            Command = QGuiApplication::clipboard()->text();
        });
        ASSERT_TRUE(ExportEnds());
        // The surrounding spaces make it match only a whole argument.
        EXPECT_NE(Command.toStdString().find(" --size 64x64 "), std::string::npos) << Command.toStdString();
        const std::vector<std::string> Files{"s-normal.png", "s.png"};
        ASSERT_EQ(Dir.Entries(), Files);
        EXPECT_EQ(ReadPng(Dir / "s.png").Image.Width, 64);
        for (const std::string &File : Files)
            std::filesystem::rename(Dir.Path() / File, Dir.Path() / ("exported-" + File));
        std::vector<std::string> Words = ShellWords(Command.toStdString());
        Words.erase(Words.begin());
        const TRunResult Run = RunRenderer(Words);
        ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
        for (const std::string &File : Files)
            EXPECT_TRUE(ReadWholeFile(Dir.Path() / File) == ReadWholeFile(Dir.Path() / ("exported-" + File))) << File;
    });
}

// A name as long as a file's may be widens nothing: the field scrolls, and
// Export and Cancel stay where they can be reached.
TEST_F(Export, KeepsItsWidthForTheLongestNameAndTabsThroughTheFormInOrder)
{
    TTempDir Dir;
    RunProgram([&] {
        OpenExportDialog([&](TExportDialog &) {
            In<QCheckBox>("NormalCheckBox")->setChecked(true);
            In<QCheckBox>("MaterialCheckBox")->setChecked(true);
            QApplication::processEvents();
            // Taken once the normal map and material are on, as both add name labels; the first
            // processEvents lets that layout settle.
            const int Width = ExportWindow().width();
            for (const char *Extension : {".png", ".gif"}) {
                // 251 characters plus a four-character extension make 255, the longest name common
                // file systems allow; .gif, a name that cannot be exported, must not widen the
                // dialog either.
                In<QLineEdit>("FileNameEdit")->setText(QString::fromStdString(Dir / (std::string(251, 'n') + Extension)));
                QApplication::processEvents();
                EXPECT_EQ(ExportWindow().width(), Width) << Extension;
                // The minimum size hint must fit too, so the contents do not need more than the
                // width they are given.
                EXPECT_LE(ExportWindow().minimumSizeHint().width(), Width) << Extension;
            }

            In<QLineEdit>("FileNameEdit")->setFocus();
            std::vector<QWidget *> Visited;
            // Copy command and Export are left out, as the name cannot be
            // exported.
            const std::vector<QWidget *> Form{In<QPushButton>("BrowseButton"), In<QComboBox>("SizeModeComboBox"),
                In<QSpinBox>("TileSizeSpinBox"), In<QPushButton>("TileColorButton"), In<QCheckBox>("AlbedoCheckBox"),
                In<QCheckBox>("HeightCheckBox"), In<QCheckBox>("NormalCheckBox"), In<QCheckBox>("RoughnessCheckBox"),
                In<QCheckBox>("OcclusionCheckBox"), In<QCheckBox>("MaterialCheckBox"), In<QComboBox>("MaterialComboBox"),
                In<QComboBox>("ConventionComboBox"), In<QDoubleSpinBox>("ReliefSpinBox"), In<QDoubleSpinBox>("SurfaceRoughnessSpinBox"),
                In<QDoubleSpinBox>("VariationSpinBox"), In<QWidget>("Preview"), In<QCheckBox>("TwoByTwoCheckBox")};
            // Each Tab press records where focus lands, starting from the name field.
            for (std::size_t Step = 0; Step < Form.size(); ++Step) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                Visited.push_back(QApplication::focusWidget());
            }
            EXPECT_EQ(Visited, Form);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Cancel follows the form.
            EXPECT_EQ(QApplication::focusWidget(), In<QPushButton>("CancelButton"));
            Reject();
        });
    });
}

// A folder typed as the name, with a separator at its end or existing,
// names no file: the dialog says so and Export writes nothing beside it.
TEST_F(Export, RefusesAFolderTypedAsTheName)
{
    TTempDir Dir;
    std::filesystem::create_directory(Dir / "gui");
    RunProgram([&] {
        OpenExportDialog([&](TExportDialog &) {
            In<QCheckBox>("MaterialCheckBox")->setChecked(true);
            // An existing folder with and without a trailing separator, and a missing one with it.
            for (const std::string &Typed : {Dir / "gui/", Dir / "gui", Dir / "new/"}) {
                In<QLineEdit>("FileNameEdit")->setText(QString::fromStdString(Typed));
                QApplication::processEvents();
                EXPECT_EQ(In<QLabel>("ProblemLabel")->text().toStdString(), "the name is a folder's; give the file a name in it") << Typed;
                EXPECT_FALSE(In<QPushButton>("ExportButton")->isEnabled()) << Typed;
            }
            // Both the click on the disabled button and Enter in the field are tried; neither may
            // export, so the dialog stays open.
            In<QPushButton>("ExportButton")->click();
            QTest::keyClick(In<QLineEdit>("FileNameEdit"), Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_TRUE(ExportWindow().isVisible());
            Reject();
        });
        EXPECT_FALSE(Form1->Exporting());
        // Nothing beside the folder, and nothing in it.
        EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"gui"});
        EXPECT_TRUE(std::filesystem::is_empty(Dir / "gui"));
    });
}

TEST_F(Export, CancelInTheDialogWritesNothing)
{
    TTempDir Dir;
    RunProgram([&] {
        OpenExportDialog([&](TExportDialog &) {
            In<QLineEdit>("FileNameEdit")->setText(QString::fromStdString(Dir / "pavement.png"));
            // Escape closes the dialog the way Cancel does.
            QTest::keyClick(&ExportWindow(), Qt::Key_Escape);
        });
        EXPECT_FALSE(Form1->Exporting());
        EXPECT_TRUE(Dir.Entries().empty());
    });
}

TEST_F(Export, AsksBeforeReplacingAFileAndKeepsItUnlessTold)
{
    TTempDir Dir;
    // A text body that is no image, so whether it was replaced shows in its contents.
    WriteWholeFile(Dir.Path() / "p-height.png", "kept");
    RunProgram([&] {
        const auto ExportAnswering = [&](QMessageBox::StandardButton Answer, QString &Asked) {
            OpenExportDialog([&, Answer](TExportDialog &) {
                In<QLineEdit>("FileNameEdit")->setText(QString::fromStdString(Dir / "p.png"));
                In<QCheckBox>("HeightCheckBox")->setChecked(true);
                // Registered before Return, which brings the question up.
                AnswerNext<QMessageBox>([&Asked, Answer](QMessageBox &Box) {
                    Asked = Box.text();
                    Box.button(Answer)->click();
                });
                QTest::keyClick(In<QLineEdit>("FileNameEdit"), Qt::Key_Return);
                // Whichever way the answer leaves the dialog, it is closed here so the next call
                // opens it afresh.
                if (ExportWindow().isVisible())
                    Reject();
            });
            // An ASSERT inside a lambda returns only from the lambda.
            ASSERT_TRUE(ExportEnds());
        };
        QString Asked;
        ExportAnswering(QMessageBox::No, Asked);
        EXPECT_EQ(Asked, "p-height.png is already there. Replace?");
        // After No, even p.png is not written.
        EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"p-height.png"});
        EXPECT_EQ(ReadWholeFile(Dir.Path() / "p-height.png"), "kept");
        ExportAnswering(QMessageBox::Yes, Asked);
        EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"p-height.png", "p.png"}));
        // With the default tile size of 256, the replaced height map is 2560 pixels wide.
        EXPECT_EQ(ReadPng16(Dir.Path() / "p-height.png").Width, 2560);
    });
}

// A render far too long to end before it is cancelled: its files would
// hold 50,000 x 50,000 pixels.
void StartLongExport(const TTempDir &Dir)
{
    ExportWith([&](TExportDialog &) {
        In<QLineEdit>("FileNameEdit")->setText(QString::fromStdString(Dir / "long.png"));
        // 5000 pixels over ten tiles gives 50,000 on a side; with the height map on, there are two
        // files, long.png and long-height.png, as the progress label lists.
        In<QSpinBox>("TileSizeSpinBox")->setValue(5000);
        In<QCheckBox>("HeightCheckBox")->setChecked(true);
    });
}

TEST_F(Export, CancelInTheProgressDialogLeavesNoFileAndThePavementLogsEveryPaintMeanwhile)
{
    TTempDir Dir;
    RunProgram([&] {
        StartLongExport(Dir);
        ASSERT_TRUE(Form1->Exporting());
        auto *Progress = Form1Window().findChild<QProgressDialog *>();
        ASSERT_NE(Progress, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([Progress] { return Progress->isVisible(); }));
        EXPECT_EQ(Progress->labelText(), "Exporting long.png, long-height.png…");

        // The tiles shown are the ones being exported.
        const std::vector<std::uint8_t> Pavement = PavementBytes();
        EXPECT_FALSE(Button1Widget().isEnabled());
        EXPECT_FALSE(Form1Window().findChild<QAction *>("ExportMenuItem")->isEnabled());
        // Called directly, past the disabled button, and the pavement still must not change.
        Form1->Button1Click();
        EXPECT_TRUE(PavementBytes() == Pavement);

        // Counter counts the paint events the window gets, and PaintLines the paints logged, so
        // each paint during the export must log exactly one line.
        PaintCounter Counter;
        Form1Window().installEventFilter(&Counter);
        const int Before = PaintLines();
        // Each asked for through the event loop, which the export leaves free.
        for (int I = 1; I <= 3; ++I) {
            Form1Window().update();
            // Waits for the I-th paint before asking for the next.
            EXPECT_TRUE(QTest::qWaitFor([&Counter, I] { return Counter.Paints >= I; }));
        }
        Form1Window().removeEventFilter(&Counter);
        EXPECT_GE(Counter.Paints, 1);
        EXPECT_EQ(PaintLines() - Before, Counter.Paints);
        EXPECT_TRUE(Form1->Exporting());

        // The progress dialog's only push button child, its Cancel.
        QTest::mouseClick(Progress->findChild<QPushButton *>(), Qt::LeftButton);
        ASSERT_TRUE(ExportEnds());
        // Cancelling removes whatever files the render had begun.
        EXPECT_TRUE(Dir.Entries().empty());
        EXPECT_TRUE(Button1Widget().isEnabled());
        EXPECT_TRUE(Form1Window().findChild<QAction *>("ExportMenuItem")->isEnabled());
    });
}

// A normal map a million pixels wide whose height is no multiple of 3: each
// band of one row takes long, and Cancel still ends the export at once
// rather than at the band's end, and gives the window back.
TEST_F(Export, CancelStopsWithinABandAndGivesTheWindowBack)
{
    TTempDir Dir;
    RunProgram([&] {
        ExportWith([&](TExportDialog &) {
            In<QLineEdit>("FileNameEdit")->setText(QString::fromStdString(Dir / "wide.png"));
            In<QCheckBox>("AlbedoCheckBox")->setChecked(false);
            In<QCheckBox>("NormalCheckBox")->setChecked(true);
            // Ten tiles of 100001 pixels give 1,000,010 pixels on a side, which is 3 × 333,336
            // plus 2, so the height is no multiple of 3.
            In<QSpinBox>("TileSizeSpinBox")->setValue(100001);
        });
        ASSERT_TRUE(Form1->Exporting());
        auto *Progress = Form1Window().findChild<QProgressDialog *>();
        ASSERT_NE(Progress, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([Progress] { return Progress->isVisible(); }));
        QTest::mouseClick(Progress->findChild<QPushButton *>(), Qt::LeftButton);
        ASSERT_TRUE(ExportEnds());
        EXPECT_TRUE(Dir.Entries().empty());
        EXPECT_TRUE(Button1Widget().isEnabled());
        // Checked through the form's own menu item this time, where the earlier test looked up the
        // QAction.
        EXPECT_TRUE(Form1->ExportMenuItem->Enabled());
    });
}

// A long export tells the time left below its files, by the pace of its
// bands on the clock it is given: none in its first seconds, then the rest
// at the pace so far, an hour gone for a few bands telling hours.
TEST_F(Export, ProgressDialogTellsTheTimeLeftByTheClockItIsGiven)
{
    TTempDir Dir;
    RunProgram([&] {
        TRenderRequest Request;
        Request.Seed = 1;
        Request.Pavement.TileSize = 5000;
        Request.Outputs.push_back({TMapKind::Albedo, Dir / "long.png", TImageFormat::Png, TImageColor::Grey});
        // Now starts at the clock's epoch and moves only when the test moves it; the lambda below
        // reads it by reference.
        TTimeLeft::TClock::time_point Now{};
        TRandomGenerator Generator(1);
        // Built directly rather than through the dialog, so the test can give it this clock; its
        // outcome callback ignores the outcome.
        auto Export = std::make_unique<TPavementExport>(
            Request, TTileGrid::Draw(Generator, DefaultTiles, DefaultTiles), *Form1, [](TExportOutcome, const std::string &) {},
            [&Now] { return Now; });
        auto *Progress = Form1Window().findChild<QProgressDialog *>();
        ASSERT_NE(Progress, nullptr);
        // A value above zero means a first band is done.
        ASSERT_TRUE(QTest::qWaitFor([Progress] { return Progress->value() > 0; }, 120000));
        // The clock has not moved yet, so no time left is shown.
        EXPECT_EQ(Progress->labelText(), "Exporting long.png…");
        // An hour for the bands done so far makes the rest take hours.
        Now += std::chrono::hours(1);
        ASSERT_TRUE(QTest::qWaitFor([Progress] { return Progress->labelText() != "Exporting long.png…"; }, 120000));
        EXPECT_TRUE(Progress->labelText().contains(QRegularExpression("^Exporting long\\.png…\\nabout [0-9]+ h [0-9]+ min left$")))
            << Progress->labelText().toStdString();
        // Destroying the export before it ends must leave no file, as Cancel does.
        Export.reset();
        EXPECT_TRUE(Dir.Entries().empty());
    });
}

TEST_F(Export, EndedWithTheProgramLeavesNoFile)
{
    TTempDir Dir;
    RunProgram([&] {
        StartLongExport(Dir);
        // Waits until both files appear, so the program ends in the middle of the render.
        EXPECT_EQ(Dir.EntriesOnceThere(2).size(), 2U) << "the render had begun";
    });
    // The program ends with its windows.
    FApplication.reset();
    EXPECT_TRUE(Dir.Entries().empty());
}

// One folder that refuses the file: a label, the folder, and the reason the message must name.
struct TRefusedFolder {
    const char *What;
    std::filesystem::path Folder;
    const char *Reason;
};

TEST_F(Export, IntoAFolderThatCannotTakeItShowsTheFileAndTheReasonAndLeavesNoFile)
{
    TTempDir Dir, ReadOnly;
    // Owner read and execute only, so creating a file inside fails for anyone but root.
    std::filesystem::permissions(ReadOnly.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Permissions bind no one running as root, but sysfs takes no new file
    // from anyone.
    const std::vector<TRefusedFolder> Cases{{"a missing folder", Dir.Path() / "missing", "No such file or directory"},
        {"a read-only folder", geteuid() == 0 ? std::filesystem::path("/sys") : ReadOnly.Path(), "Permission denied"}};
    RunProgram([&] {
        for (const TRefusedFolder &Case : Cases) {
            const std::string Path = (Case.Folder / "refused.png").string();
            QString Shown;
            // The failure is all that shows: while its message is up, no
            // progress dialog shows, nor has a timer left that would show it.
            bool ProgressMayShow = true;
            AnswerMessageBoxWhenShown(Shown, [&ProgressMayShow] {
                ProgressMayShow = std::ranges::any_of(Form1Window().findChildren<QProgressDialog *>(), [](const QProgressDialog *Dialog) {
                    const QList<QTimer *> Timers = Dialog->findChildren<QTimer *>();
                    return Dialog->isVisible() || std::ranges::any_of(Timers, [](const QTimer *Timer) { return Timer->isActive(); });
                });
            });
            // Only the name changes, so the defaults apply: the albedo alone.
            ExportWith([&](TExportDialog &) { In<QLineEdit>("FileNameEdit")->setText(QString::fromStdString(Path)); });
            ASSERT_TRUE(ExportEnds()) << Case.What;
            // The message comes after the export has ended, so it is waited for.
            EXPECT_TRUE(QTest::qWaitFor([&Shown] { return !Shown.isEmpty(); })) << Case.What;
            EXPECT_TRUE(Shown.contains(QString::fromStdString(Path))) << Shown.toStdString();
            EXPECT_TRUE(Shown.contains(Case.Reason)) << Shown.toStdString();
            EXPECT_FALSE(ProgressMayShow) << Case.What;
        }
        EXPECT_TRUE(Dir.Entries().empty());
        EXPECT_TRUE(ReadOnly.Entries().empty());
        // Under root, the file must not have appeared in /sys either.
        EXPECT_FALSE(std::filesystem::exists("/sys/refused.png"));
    });
    // Write permission comes back, so ReadOnly is writable again when the test ends.
    std::filesystem::permissions(ReadOnly.Path(), std::filesystem::perms::owner_all);
}

} // namespace
