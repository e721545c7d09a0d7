/*
 * Builds the Export dialog tests' world: a test widget set at the given pixel ratio, the
 * application that owns it and a fresh dialog. At teardown the test fails if any error shown was
 * never taken.
 */
#include "tests/app/exportdialogfixture.h"

#include "render/pavementlook.h"

ExportDialogTest::ExportDialogTest(double DevicePixelRatio)
    : FWidgets(new TTestWidgetSet(DevicePixelRatio)), FApplication(std::unique_ptr<TWidgetSet>(FWidgets)),
      Dialog(std::make_unique<TExportDialog>())
{
}

ExportDialogTest::~ExportDialogTest()
{
    EXPECT_TRUE(TakeErrors().empty());
}

std::vector<std::string> ExportDialogTest::TakeErrors()
{
    std::vector<std::string> Errors;
    const std::vector<TTestWidgetSet::TMessage> &Messages = FWidgets->Messages();
    // Starts after the messages already read, so each error is returned once.
    for (std::size_t Shown = FErrorsRead; Shown < Messages.size(); ++Shown)
        if (Messages[Shown].Kind == TMessageKind::Error)
            Errors.push_back(Messages[Shown].Text);
    FErrorsRead = FWidgets->Messages().size();
    return Errors;
}

TTileGrid ExportDialogTest::PavementOf(std::uint32_t Seed, std::uint32_t Number)
{
    TRandomGenerator Generator(Seed);
    TTileGrid Grid;
    // Number draws from one generator and keeps the last, giving the same grid for the same seed
    // and number.
    for (std::uint32_t Drawn = 0; Drawn < Number; ++Drawn)
        Grid = TTileGrid::Draw(Generator, DefaultTiles, DefaultTiles);
    return Grid;
}
