#include "app/exportdialog.h"
#include "app/form1.h"
#include "common/ltrace_unit.h"
#include "platform/runtime/random.h"
#include "render/previewmaps.h"
#include "shading/materialshader.h"
#include "tests/app/programfixture.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <span>
#include <vector>

namespace {

class ExportPreview : public Program {
protected:
    static void RunProgram(const std::function<void()> &Steps)
    {
        Program::RunProgram([Steps] {
            Steps();
            TraceWindow().close();
        });
    }
};

// Runs Steps in the Export dialog, opened on the pavement shown, and
// closes it.
void InExportDialog(const std::function<void(TExportDialog &)> &Steps)
{
    ActivatePavementWindow();
    AnswerNext<QDialog>([Steps](QDialog &Window) {
        Steps(*Form1->ExportDialog);
        Window.findChild<QPushButton *>("CancelButton")->click();
    });
    QTest::keySequence(&Form1Window(), QKeySequence(Qt::CTRL | Qt::Key_E));
}

// The wait gives up after two minutes only so that maps that never come
// cannot hang the test.
bool PreviewCurrent(const TExportDialog &Dialog)
{
    return QTest::qWaitFor([&Dialog] { return Dialog.Preview.Current(); }, 120000);
}

// What the preview should show: the shader run on the maps of the window's
// pavement in Look, made apart from the dialog.
struct TExpectedPreview {
    TPavementLook Look;
    bool Occlusion = false;
    TPreviewTiling Tiling = TPreviewTiling::Once;
    TLightDirection Light = DefaultLight;

    TLitImage Image() const
    {
        TPavementLook Sized = Look;
        // 400 pixels across the window's 10 tiles, once or twice.
        Sized.TileSize = Tiling == TPreviewTiling::Once ? 40 : 20;
        // The window's first pavement of its seed, varied as its files are.
        const TPreviewMaps Maps =
            MakePreviewMaps(Sized, Form1->PavementGrooves(), Occlusion, 1, {}, TTileVariation(Look.Variation, RandSeed(), 1));
        const int Copies = TMaterialShader::Copies(Tiling);
        TLitImage Lit{Maps.Width * Copies, Maps.Height * Copies, {}};
        Lit.Pixels.resize(static_cast<std::size_t>(Lit.Width) * static_cast<std::size_t>(Lit.Height));
        TMaterialShader(Light).Shade({Maps.Width, Maps.Height, Maps.Albedo, Maps.Normals, Maps.Roughness, Maps.Occlusion}, Tiling, Lit.Pixels);
        return Lit;
    }
};

// The dialog's control of that name, as the Qt widget set made it.
template <class TWidget>
TWidget *In(const char *Name)
{
    auto *Found = WindowOf(*Form1->ExportDialog).findChild<TWidget *>(Name);
    EXPECT_NE(Found, nullptr) << Name;
    return Found;
}

// What the preview's widget shows, where its pixels are drawn: inside its
// frame, a pixel to each device pixel at scale 1.
TLitImage ShownPixels(const TLitImage &Lit)
{
    const QImage Shot = In<QWidget>("Preview")->grab().toImage().convertToFormat(QImage::Format_RGB32);
    TLitImage Shown{Lit.Width, Lit.Height, {}};
    for (int Y = 0; Y < Lit.Height; ++Y)
        for (int X = 0; X < Lit.Width; ++X)
            Shown.Pixels.push_back(Shot.pixel(X + 1, Y + 1));
    return Shown;
}

void ChooseTileColor(const QColor &Color)
{
    AnswerNext<QColorDialog>([Color](QColorDialog &Colors) {
        Colors.setCurrentColor(Color);
        Colors.accept();
    });
    QTest::mouseClick(In<QPushButton>("TileColorButton"), Qt::LeftButton);
}

struct TPreviewChange {
    const char *What;
    std::function<void(TExportDialog &)> Choose;
    std::function<void(TExpectedPreview &)> Expect;
    bool Changes = true;
};

// Each choice, one after the other: the preview is the shader's on the
// maps of all the choices so far, and changes with each but the convention,
// which changes how a file stores a normal and not the surface.
TEST_F(ExportPreview, ShowsTheMaterialOfEachChoiceLit)
{
    const std::vector<TPreviewChange> Changes{
        {"the copper colour", [](TExportDialog &) { ChooseTileColor(QColor(0xc8, 0x7d, 0x32)); },
            [](TExpectedPreview &Expected) { Expected.Look.TileColor = RGBToColor(0xc8, 0x7d, 0x32); }},
        {"a relief of 6", [](TExportDialog &) { In<QDoubleSpinBox>("ReliefSpinBox")->setValue(6); },
            [](TExpectedPreview &Expected) { Expected.Look.Normal.Relief = 6; }},
        {"a smooth surface", [](TExportDialog &) { In<QDoubleSpinBox>("SurfaceRoughnessSpinBox")->setValue(0.1); },
            [](TExpectedPreview &Expected) { Expected.Look.SurfaceRoughness = 0.1; }},
        {"tiles that differ", [](TExportDialog &) { In<QDoubleSpinBox>("VariationSpinBox")->setValue(0.5); },
            [](TExpectedPreview &Expected) { Expected.Look.Variation = 0.5; }},
        {"the occlusion map", [](TExportDialog &) { In<QCheckBox>("OcclusionCheckBox")->setChecked(true); },
            [](TExpectedPreview &Expected) { Expected.Occlusion = true; }},
        {"2 x 2", [](TExportDialog &) { In<QCheckBox>("TwoByTwoCheckBox")->setChecked(true); },
            [](TExpectedPreview &Expected) { Expected.Tiling = TPreviewTiling::TwoByTwo; }},
        {"the DirectX convention",
            [](TExportDialog &) {
                In<QCheckBox>("NormalCheckBox")->setChecked(true);
                In<QComboBox>("ConventionComboBox")->setCurrentIndex(1);
            },
            [](TExpectedPreview &Expected) { Expected.Look.Normal.Convention = TNormalConvention::DirectX; }, false},
        {"the occlusion map left out", [](TExportDialog &) { In<QCheckBox>("OcclusionCheckBox")->setChecked(false); },
            [](TExpectedPreview &Expected) { Expected.Occlusion = false; }},
        {"once again", [](TExportDialog &) { In<QCheckBox>("TwoByTwoCheckBox")->setChecked(false); },
            [](TExpectedPreview &Expected) { Expected.Tiling = TPreviewTiling::Once; }},
    };
    RunProgram([&] {
        InExportDialog([&](TExportDialog &Dialog) {
            ASSERT_TRUE(PreviewCurrent(Dialog));
            TExpectedPreview Expected;
            EXPECT_EQ(Dialog.Preview.Light(), DefaultLight);
            EXPECT_TRUE(Dialog.Preview.Image() == Expected.Image()) << "the defaults";
            // Drawn as shaded, inside its frame.
            EXPECT_TRUE(ShownPixels(Dialog.Preview.Image()) == Dialog.Preview.Image()) << "the defaults";
            for (const TPreviewChange &Change : Changes) {
                const TLitImage Before = Dialog.Preview.Image();
                Change.Choose(Dialog);
                Change.Expect(Expected);
                ASSERT_TRUE(PreviewCurrent(Dialog)) << Change.What;
                EXPECT_TRUE(Dialog.Preview.Image() == Expected.Image()) << Change.What;
                EXPECT_EQ(Dialog.Preview.Image() != Before, Change.Changes) << Change.What;
                EXPECT_TRUE(ShownPixels(Dialog.Preview.Image()) == Dialog.Preview.Image()) << Change.What;
            }
        });
    });
}

// A drag moves the light from where it was, and only shades the maps again;
// the light stays for the next maps.
TEST_F(ExportPreview, DraggingOrTheKeysMoveTheLight)
{
    RunProgram([&] {
        InExportDialog([&](TExportDialog &Dialog) {
            ASSERT_TRUE(PreviewCurrent(Dialog));
            TMaterialPreview *Preview = &Dialog.Preview;
            QWidget *Box = In<QWidget>("Preview");
            const TLitImage Before = Preview->Image();
            const QPoint Centre = Box->rect().center();
            QTest::mousePress(Box, Qt::LeftButton, {}, Centre);
            QTest::mouseMove(Box, Centre + QPoint(120, 50));
            const TLightDirection Dragged = DraggedLight(DefaultLight, 120, 50, TMaterialPreview::DragRadius);
            EXPECT_EQ(Preview->Light(), Dragged);
            EXPECT_TRUE(Preview->Current());
            TExpectedPreview Expected;
            Expected.Light = Dragged;
            EXPECT_TRUE(Preview->Image() == Expected.Image());
            EXPECT_TRUE(Preview->Image() != Before);
            QTest::mouseRelease(Box, Qt::LeftButton, {}, Centre + QPoint(120, 50));

            // The next drag starts from there.
            QTest::mousePress(Box, Qt::LeftButton, {}, Centre);
            QTest::mouseMove(Box, Centre + QPoint(-30, 0));
            QTest::mouseRelease(Box, Qt::LeftButton, {}, Centre + QPoint(-30, 0));
            Expected.Light = DraggedLight(Dragged, -30, 0, TMaterialPreview::DragRadius);
            EXPECT_EQ(Preview->Light(), Expected.Light);

            In<QCheckBox>("TwoByTwoCheckBox")->setChecked(true);
            Expected.Tiling = TPreviewTiling::TwoByTwo;
            ASSERT_TRUE(PreviewCurrent(Dialog));
            EXPECT_TRUE(Preview->Image() == Expected.Image());

            // The keys move it as drags of KeyStep pixels; Home puts it back.
            Box->setFocus();
            QTest::keyClick(Box, Qt::Key_Up);
            QTest::keyClick(Box, Qt::Key_Left);
            const int Step = TMaterialPreview::KeyStep;
            Expected.Light = DraggedLight(DraggedLight(Expected.Light, 0, -Step, TMaterialPreview::DragRadius), -Step, 0,
                TMaterialPreview::DragRadius);
            EXPECT_EQ(Preview->Light(), Expected.Light);
            EXPECT_TRUE(Preview->Image() == Expected.Image());
            QTest::keyClick(Box, Qt::Key_Home);
            EXPECT_EQ(Preview->Light(), DefaultLight);
        });
    });
}

// The maps are made off the GUI thread, the last asked for winning; the
// dialog closed while they are made, and opened on a new pavement, shows
// that pavement.
TEST_F(ExportPreview, MakesItsMapsAwayFromTheWindowAndShowsTheLastAskedFor)
{
    RunProgram([&] {
        InExportDialog([&](TExportDialog &Dialog) {
            ASSERT_TRUE(PreviewCurrent(Dialog));
            for (int Relief = 1; Relief <= 9; ++Relief)
                In<QDoubleSpinBox>("ReliefSpinBox")->setValue(Relief);
            // Not made yet: the dialog went on at once.
            EXPECT_FALSE(Dialog.Preview.Current());
            ASSERT_TRUE(PreviewCurrent(Dialog));
            TExpectedPreview Expected;
            Expected.Look.Normal.Relief = 9;
            EXPECT_TRUE(Dialog.Preview.Image() == Expected.Image());
            In<QDoubleSpinBox>("ReliefSpinBox")->setValue(4);
        });
        QTest::mouseClick(&Button1Widget(), Qt::LeftButton);
        InExportDialog([&](TExportDialog &Dialog) {
            ASSERT_TRUE(PreviewCurrent(Dialog));
            TExpectedPreview Expected;
            Expected.Look.Normal.Relief = 4;
            EXPECT_TRUE(Dialog.Preview.Image() == Expected.Image());
        });
    });
}

} // namespace
