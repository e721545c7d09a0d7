// The pavement window on a screen of device pixel ratio 2, as Qt makes one
// with QT_SCALE_FACTOR=2.
#include "app/exportdialog.h"
#include "app/form1.h"
#include "platform/forms/button.h"
#include "app/paverprogram.h"
#include "common/ltrace_unit.h"
#include "tests/platform/forms/applicationfixture.h"
#include "tiles/tilepainter.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <algorithm>

namespace {

void SettleEvents()
{
    for (int I = 0; I < 5; ++I)
        QApplication::processEvents();
}

// Whether the grabbed window shows each tile of the pavement as the plain
// painter paints it at 60 pixels, one to each device pixel.
bool ShowsTilesAtSixtyPixels(const QImage &Shot)
{
    constexpr int Size = 60;
    TBitmap Tile;
    Tile.SetPixelFormat(TPixelFormat::pf24bit);
    Tile.SetWidth(Size);
    Tile.SetHeight(Size);
    const TTileGrid &Grooves = Form1->PavementGrooves();
    for (int J = 0; J < TPavementGenerator::PavementTiles; ++J) {
        for (int I = 0; I < TPavementGenerator::PavementTiles; ++I) {
            PaintTile(Tile, Grooves.At(I, J));
            for (int Y = 0; Y < Size; ++Y) {
                for (int X = 0; X < Size; ++X) {
                    const TGraphicsColor Color = Tile.Canvas().Pixels(X, Y);
                    if (Shot.pixel(I * Size + X, J * Size + Y) != qRgb(Red(Color), Green(Color), Blue(Color)))
                        return false;
                }
            }
        }
    }
    return true;
}

class ScaleTwo : public ApplicationFixture {
protected:
    // Read when the application object is made.
    void SetUp() override
    {
        qputenv("QT_SCALE_FACTOR", "2");
        ApplicationFixture::SetUp();
    }
};

TEST_F(ScaleTwo, ShowsThePavementsTilesAtSixtyPixelsAndKeepsPavBmp)
{
    RunUntilEnded(RunPaverProgram, [] {
        SettleEvents();
        EXPECT_EQ(WindowOf(*Form1).devicePixelRatioF(), 2.0);
        // The layout in Qt's units, which the ratio scales.
        EXPECT_EQ(WindowOf(*Form1).size(), QSize(437, 458));
        EXPECT_TRUE(ShowsTilesAtSixtyPixels(WindowOf(*Form1).grab().toImage()));
        // A new pavement is shown as sharply; PavBmp stays the 300 x 300 one.
        Form1->Button1->Click();
        SettleEvents();
        EXPECT_TRUE(ShowsTilesAtSixtyPixels(WindowOf(*Form1).grab().toImage()));
        EXPECT_EQ(Form1->PavBmp->Width(), 300);
        EXPECT_EQ(Form1->PavBmp->Height(), 300);
        // Every paint, the grabs' included, logs one line.
        const std::vector<std::string> Lines = Trace_Form->Trace_Memo->Lines();
        EXPECT_GE(Lines.size(), 3u);
        EXPECT_EQ(std::ranges::count(Lines, "on paint"), std::ssize(Lines));
        WindowOf(*Trace_Form).close();
    });
}

// The Export dialog's lit preview is as sharp: its maps at 80 pixels a
// tile, 800 device pixels for its 400.
TEST_F(ScaleTwo, LightsThePreviewAtOneMapPixelToEachDevicePixel)
{
    RunUntilEnded(RunPaverProgram, [] {
        SettleEvents();
        TExportDialog &Dialog = *Form1->ExportDialog;
        Dialog.ShowPavement(Form1->PavementGrooves(), 1, 1);
        EXPECT_TRUE(QTest::qWaitFor([&Dialog] { return Dialog.Preview.Current(); }, 120000));
        ASSERT_NE(Dialog.Preview.ShownAsk(), nullptr);
        EXPECT_EQ(Dialog.Preview.ShownAsk()->Look.TileSize, 80);
        // In device pixels: two to each of the paint box's 400 units.
        EXPECT_EQ(Dialog.Preview.Image().Width, 800);
        EXPECT_EQ(Dialog.Preview.Image().Height, 800);
        WindowOf(*Trace_Form).close();
    });
}

} // namespace
