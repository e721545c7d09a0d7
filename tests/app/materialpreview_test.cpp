#include "app/materialpreview.h"
#include "render/previewmaps.h"
#include "shading/materialshader.h"
#include "tests/app/exportdialogfixture.h"
#include "tests/testwidgetset/testbutton.h"
#include "tests/testwidgetset/testcheckbox.h"
#include "tests/testwidgetset/testcombobox.h"
#include "tests/testwidgetset/testfloatspinedit.h"
#include "tests/testwidgetset/testpaintbox.h"

#include <functional>
#include <span>
#include <vector>

// The Export dialog's lit preview on the tests' widget set: its pixels as
// the shader makes them of the maps of each choice, its light moved by a
// drag and the keys, and what it draws.

namespace {

// What the preview should show: the shader run on the maps of pavement 3
// of seed 7 in Look, made apart from the dialog.
struct TExpectedPreview {
    TPavementLook Look;
    bool Occlusion = false;
    TPreviewTiling Tiling = TPreviewTiling::Once;
    TLightDirection Light = DefaultLight;
    double DevicePixelRatio = 1;

    TLitImage Image() const
    {
        TPavementLook Sized = Look;
        // 400 units across the window's 10 tiles, once or twice, a pixel
        // to each device pixel.
        Sized.TileSize = static_cast<int>((Tiling == TPreviewTiling::Once ? 40 : 20) * DevicePixelRatio);
        const TPreviewMaps Maps =
            MakePreviewMaps(Sized, ExportDialogTest::PavementOf(7, 3), Occlusion, 1, {}, TTileVariation(Look.Variation, 7, 3));
        const int Copies = TMaterialShader::Copies(Tiling);
        TLitImage Lit{Maps.Width * Copies, Maps.Height * Copies, {}};
        Lit.Pixels.resize(static_cast<std::size_t>(Lit.Width) * static_cast<std::size_t>(Lit.Height));
        TMaterialShader(Light).Shade({Maps.Width, Maps.Height, Maps.Albedo, Maps.Normals, Maps.Roughness, Maps.Occlusion}, Tiling, Lit.Pixels);
        return Lit;
    }
};

class MaterialPreview : public ExportDialogTest {
public:
    explicit MaterialPreview(double DevicePixelRatio = 1) : ExportDialogTest(DevicePixelRatio)
    {
        Dialog->ShowPavement(PavementOf(7, 3), 7, 3);
    }

    const TMaterialPreview &Preview() const { return Dialog->Preview; }
    TTestPaintBox &Box() { return In<TTestPaintBox>("Preview"); }
    bool Current() { return Widgets().RunPostedUntil([this] { return Preview().Current(); }); }
};

struct TPreviewChange {
    const char *What;
    std::function<void(MaterialPreview &)> Choose;
    std::function<void(TExpectedPreview &)> Expect;
    bool Changes = true;
};

// Each choice, one after the other: the preview is the shader's on the
// maps of all the choices so far, and changes with each but the convention,
// which changes how a file stores a normal and not the surface.
TEST_F(MaterialPreview, ShowsTheMaterialOfEachChoiceLit)
{
    const std::vector<TPreviewChange> Changes{
        {"the copper colour",
            [](MaterialPreview &Test) {
                Test.Widgets().AnswerColorDialog(RGBToColor(0xc8, 0x7d, 0x32));
                Test.In<TTestButton>("TileColorButton").Click();
            },
            [](TExpectedPreview &Expected) { Expected.Look.TileColor = RGBToColor(0xc8, 0x7d, 0x32); }},
        {"a relief of 6", [](MaterialPreview &Test) { Test.In<TTestFloatSpinEdit>("ReliefSpinBox").SetValue(6); },
            [](TExpectedPreview &Expected) { Expected.Look.Normal.Relief = 6; }},
        {"a smooth surface", [](MaterialPreview &Test) { Test.In<TTestFloatSpinEdit>("SurfaceRoughnessSpinBox").SetValue(0.1); },
            [](TExpectedPreview &Expected) { Expected.Look.SurfaceRoughness = 0.1; }},
        {"tiles that differ", [](MaterialPreview &Test) { Test.In<TTestFloatSpinEdit>("VariationSpinBox").SetValue(0.5); },
            [](TExpectedPreview &Expected) { Expected.Look.Variation = 0.5; }},
        {"the occlusion map", [](MaterialPreview &Test) { Test.In<TTestCheckBox>("OcclusionCheckBox").Click(); },
            [](TExpectedPreview &Expected) { Expected.Occlusion = true; }},
        {"2 x 2", [](MaterialPreview &Test) { Test.Peer().PressMnemonic('2'); },
            [](TExpectedPreview &Expected) { Expected.Tiling = TPreviewTiling::TwoByTwo; }},
        {"the DirectX convention",
            [](MaterialPreview &Test) {
                Test.In<TTestCheckBox>("NormalCheckBox").SetChecked(true);
                Test.In<TTestComboBox>("ConventionComboBox").SetItemIndex(1);
            },
            [](TExpectedPreview &Expected) { Expected.Look.Normal.Convention = TNormalConvention::DirectX; }, false},
        {"the occlusion map left out", [](MaterialPreview &Test) { Test.In<TTestCheckBox>("OcclusionCheckBox").Click(); },
            [](TExpectedPreview &Expected) { Expected.Occlusion = false; }},
        {"once again", [](MaterialPreview &Test) { Test.In<TTestCheckBox>("TwoByTwoCheckBox").SetChecked(false); },
            [](TExpectedPreview &Expected) { Expected.Tiling = TPreviewTiling::Once; }},
    };
    ASSERT_TRUE(Current());
    TExpectedPreview Expected;
    EXPECT_EQ(Preview().Light(), DefaultLight);
    EXPECT_TRUE(Preview().Image() == Expected.Image()) << "the defaults";
    for (const TPreviewChange &Change : Changes) {
        const TLitImage Before = Preview().Image();
        Change.Choose(*this);
        Change.Expect(Expected);
        ASSERT_TRUE(Current()) << Change.What;
        EXPECT_TRUE(Preview().Image() == Expected.Image()) << Change.What;
        EXPECT_EQ(Preview().Image() != Before, Change.Changes) << Change.What;
    }
}

// A drag moves the light from where it was, and only shades the maps again;
// the light stays for the next maps. The keys move it as drags of KeyStep
// units; Home puts it back.
TEST_F(MaterialPreview, DraggingOrTheKeysMoveTheLight)
{
    ASSERT_TRUE(Current());
    const TLitImage Before = Preview().Image();
    EXPECT_EQ(Box().Cursor(), TCursor::OpenHand);
    Box().MouseDown(200, 200);
    EXPECT_EQ(Box().Cursor(), TCursor::ClosedHand);
    Box().MouseMove(320, 250);
    const TLightDirection Dragged = DraggedLight(DefaultLight, 120, 50, TMaterialPreview::DragRadius);
    EXPECT_EQ(Preview().Light(), Dragged);
    EXPECT_TRUE(Preview().Current());
    TExpectedPreview Expected;
    Expected.Light = Dragged;
    EXPECT_TRUE(Preview().Image() == Expected.Image());
    EXPECT_TRUE(Preview().Image() != Before);
    Box().MouseUp(320, 250);
    EXPECT_EQ(Box().Cursor(), TCursor::OpenHand);
    // Moving with no button down moves nothing.
    Box().MouseMove(10, 10);
    EXPECT_EQ(Preview().Light(), Dragged);

    Box().MouseDown(200, 200);
    Box().MouseMove(170, 200);
    Box().MouseUp(170, 200);
    Expected.Light = DraggedLight(Dragged, -30, 0, TMaterialPreview::DragRadius);
    EXPECT_EQ(Preview().Light(), Expected.Light);

    In<TTestCheckBox>("TwoByTwoCheckBox").SetChecked(true);
    Expected.Tiling = TPreviewTiling::TwoByTwo;
    ASSERT_TRUE(Current());
    EXPECT_TRUE(Preview().Image() == Expected.Image());

    EXPECT_TRUE(Box().KeyDown(TKey::Up));
    EXPECT_TRUE(Box().KeyDown(TKey::Left));
    const int Step = TMaterialPreview::KeyStep;
    Expected.Light =
        DraggedLight(DraggedLight(Expected.Light, 0, -Step, TMaterialPreview::DragRadius), -Step, 0, TMaterialPreview::DragRadius);
    EXPECT_EQ(Preview().Light(), Expected.Light);
    EXPECT_TRUE(Preview().Image() == Expected.Image());
    EXPECT_TRUE(Box().KeyDown(TKey::Home));
    EXPECT_EQ(Preview().Light(), DefaultLight);
}

// The pixels drawn are the shaded ones, a pixel to each device pixel in the
// middle of the paint box, framed; the frame is the highlight's while the
// preview has the focus.
TEST_F(MaterialPreview, DrawsItsPixelsFramedAndTheFocusInTheFrame)
{
    EXPECT_EQ(Box().Hint(), "Drag, or press the arrow keys, to move the light; Home puts it back");
    const TDrawing Empty = Box().Paint();
    EXPECT_TRUE(Empty.Bitmaps.empty());
    ASSERT_TRUE(Current());
    const int AskedBefore = Box().Invalidations();
    const TDrawing Drawn = Box().Paint();
    ASSERT_EQ(Drawn.Bitmaps.size(), 1u);
    const TDrawing::TDrawnBitmap &Bitmap = Drawn.Bitmaps[0];
    EXPECT_EQ(std::vector<double>({Bitmap.X, Bitmap.Y, Bitmap.PixelsPerUnit}), std::vector<double>({1, 1, 1}));
    ASSERT_EQ(Bitmap.Width, 400);
    ASSERT_EQ(Bitmap.Height, 400);
    const TLitImage &Lit = Preview().Image();
    for (const std::size_t Pixel : {std::size_t{0}, std::size_t{401}, std::size_t{159999}}) {
        const std::uint32_t Colour = Lit.Pixels[Pixel];
        EXPECT_EQ(Bitmap.Pixels[3 * Pixel], (Colour >> 16) & 0xFF) << Pixel;
        EXPECT_EQ(Bitmap.Pixels[3 * Pixel + 1], (Colour >> 8) & 0xFF) << Pixel;
        EXPECT_EQ(Bitmap.Pixels[3 * Pixel + 2], Colour & 0xFF) << Pixel;
    }
    ASSERT_EQ(Drawn.Frames.size(), 1u);
    EXPECT_EQ(std::vector<double>({Drawn.Frames[0].Left, Drawn.Frames[0].Top, Drawn.Frames[0].Width, Drawn.Frames[0].Height}),
        std::vector<double>({1, 1, 400, 400}));
    EXPECT_FALSE(Drawn.Frames[0].Highlight);
    Box().MouseDown(5, 5);
    Box().MouseUp(5, 5);
    EXPECT_TRUE(Box().Focused());
    EXPECT_TRUE(Box().Paint().Frames.at(0).Highlight);
    Box().KeyDown(TKey::Right);
    EXPECT_GT(Box().Invalidations(), AskedBefore);
}

// The maps are made away from the window thread, the last asked for
// winning.
TEST_F(MaterialPreview, ShowsTheLastAskedFor)
{
    ASSERT_TRUE(Current());
    for (int Relief = 1; Relief <= 9; ++Relief)
        In<TTestFloatSpinEdit>("ReliefSpinBox").SetValue(Relief);
    EXPECT_FALSE(Preview().Current());
    ASSERT_TRUE(Current());
    TExpectedPreview Expected;
    Expected.Look.Normal.Relief = 9;
    EXPECT_TRUE(Preview().Image() == Expected.Image());
}

class MaterialPreviewAtScale2 : public MaterialPreview {
public:
    MaterialPreviewAtScale2() : MaterialPreview(2) {}
};

// On a screen of twice the density: maps of twice the pixels, drawn two to
// a unit in the same place.
TEST_F(MaterialPreviewAtScale2, ShowsAPixelToEachDevicePixel)
{
    ASSERT_TRUE(Current());
    TExpectedPreview Expected;
    Expected.DevicePixelRatio = 2;
    EXPECT_EQ(Preview().Image().Width, 800);
    EXPECT_TRUE(Preview().Image() == Expected.Image());
    const TDrawing Drawn = Box().Paint();
    ASSERT_EQ(Drawn.Bitmaps.size(), 1u);
    EXPECT_EQ(std::vector<double>({Drawn.Bitmaps[0].X, Drawn.Bitmaps[0].Y, Drawn.Bitmaps[0].PixelsPerUnit}), std::vector<double>({1, 1, 2}));
    EXPECT_EQ(Drawn.Frames.at(0).Width, 400);
}

} // namespace
