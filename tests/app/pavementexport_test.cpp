#include "app/pavementexport.h"
#include "render/materialrequest.h"
#include "imagefile/imageformatnames.h"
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
#include "tests/testwidgetset/testprogressdialog.h"
#include "tests/testwidgetset/testspinedit.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The export of the dialog's request on its own thread, behind the widget
// set's progress dialog, and the command that the dialog copies.

namespace {

// "Exporting long.png…", then "about N h M min left" below. Read by hand:
// GCC 12's sanitized build warns inside std::regex.
bool IsExportWithHoursLeft(const std::string &Text)
{
    const std::string Head = "Exporting long.png…\nabout ";
    std::size_t At = Head.size();
    const auto Number = [&] {
        const std::size_t Start = At;
        while (At < Text.size() && std::isdigit(static_cast<unsigned char>(Text[At])))
            ++At;
        return At > Start;
    };
    const auto Word = [&](const std::string &Expected) {
        if (Text.compare(At, Expected.size(), Expected) != 0)
            return false;
        At += Expected.size();
        return true;
    };
    return Text.starts_with(Head) && Number() && Word(" h ") && Number() && Word(" min left") && At == Text.size();
}

class PavementExport : public ExportDialogTest {
public:
    // How the export ended, each time it told.
    struct TEnd {
        TExportOutcome Outcome;
        std::string Failure;
    };

    // Starts the export of Request as the window does, destroying it once
    // it has ended.
    void Start(const TRenderRequest &Request, TTimeLeft::TNow Now = TTimeLeft::TClock::now)
    {
        Export = std::make_unique<TPavementExport>(
            Request, PavementOf(7, 3), *Dialog,
            [this](TExportOutcome Outcome, const std::string &Failure) {
                Ends.push_back({Outcome, Failure});
                ProgressUpAtEnd = Progress().Up();
                Export.reset();
            },
            std::move(Now));
    }
    bool Ended() { return Widgets().RunPostedUntil([this] { return !Export; }); }
    TTestProgressDialog &Progress() { return *Widgets().ProgressDialogs().at(0); }

    // A render far too long to end before the test does: 50,000 x 50,000
    // pixels.
    TRenderRequest LongRequest() const
    {
        TRenderRequest Request;
        Request.Seed = 7;
        Request.PavementNumber = 3;
        Request.Pavement.TileSize = 5000;
        Request.Outputs.push_back({TMapKind::Albedo, Dir / "long.png", TImageFormat::Png, TImageColor::Grey});
        return Request;
    }

    TTempDir Dir;
    std::unique_ptr<TPavementExport> Export;
    std::vector<TEnd> Ends;
    bool ProgressUpAtEnd = true;
};

TEST(ExportProgressText, NamesTheFilesAndTheTimeLeftBelow)
{
    EXPECT_EQ(ExportProgressText("a.png, a-height.png", std::nullopt), "Exporting a.png, a-height.png…");
    EXPECT_EQ(ExportProgressText("a.png", std::chrono::seconds(200)), "Exporting a.png…\nabout 3 minutes left");
}

struct TCopiedExport {
    const char *Name;
    std::function<void(PavementExport &)> Choose;
    std::vector<std::string> Files;
    // In the command copied.
    std::string Option;
};

class CopiedCommand : public PavementExport, public testing::WithParamInterface<TCopiedExport> {};

// The command copied, run by the real paver-render, writes the very bytes
// that the dialog's export writes.
TEST_P(CopiedCommand, WritesTheBytesThatTheExportWrites)
{
    Dialog->ProposeIn(Dir.Path().string());
    Dialog->ShowPavement(PavementOf(7, 3), 7, 3);
    GetParam().Choose(*this);
    In<TTestButton>("CopyCommandButton").Click();
    ASSERT_TRUE(Widgets().ClipboardText());
    const std::string Command = *Widgets().ClipboardText();
    Widgets().AnswerModal([this](TForm &) { Peer().PressEnter(); });
    ASSERT_EQ(Dialog->ShowModal(), TModalResult::Ok);
    Start(*Dialog->Request());
    ASSERT_TRUE(Ended());
    ASSERT_EQ(Ends.size(), 1u);
    EXPECT_EQ(Ends[0].Outcome, TExportOutcome::Written) << Ends[0].Failure;
    EXPECT_FALSE(ProgressUpAtEnd);

    std::vector<std::string> Files = GetParam().Files;
    std::ranges::sort(Files);
    ASSERT_EQ(Dir.Entries(), Files);
    for (const std::string &File : Files)
        std::filesystem::rename(Dir.Path() / File, Dir.Path() / ("exported-" + File));
    EXPECT_NE(Command.find(GetParam().Option), std::string::npos) << Command;
    std::vector<std::string> Words = ShellWords(Command);
    ASSERT_FALSE(Words.empty());
    EXPECT_EQ(Words.front(), "paver-render") << Command;
    Words.erase(Words.begin());
    const TRunResult Run = RunRenderer(Words);
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    for (const std::string &File : Files)
        EXPECT_TRUE(ReadWholeFile(Dir.Path() / File) == ReadWholeFile(Dir.Path() / ("exported-" + File))) << File;
}

const std::string Displacement = "c_Displacement." + std::string(ImageFormatName(MaterialDisplacementFormat()));

INSTANTIATE_TEST_SUITE_P(ExportDialog, CopiedCommand,
    testing::Values(
        TCopiedExport{"EveryMapAndTheGltfMaterial",
            [](PavementExport &Test) {
                Test.In<TTestEdit>("FileNameEdit").SetText(Test.Dir / "c.png");
                Test.In<TTestSpinEdit>("TileSizeSpinBox").SetValue(13);
                Test.Widgets().AnswerColorDialog(RGBToColor(0x20, 0x40, 0x60));
                Test.In<TTestButton>("TileColorButton").Click();
                for (const char *Map : {"HeightCheckBox", "NormalCheckBox", "RoughnessCheckBox", "OcclusionCheckBox", "MaterialCheckBox"})
                    Test.In<TTestCheckBox>(Map).SetChecked(true);
                Test.In<TTestComboBox>("ConventionComboBox").SetItemIndex(1);
                Test.In<TTestFloatSpinEdit>("ReliefSpinBox").SetValue(3.25);
                Test.In<TTestFloatSpinEdit>("SurfaceRoughnessSpinBox").SetValue(0.4);
                Test.In<TTestFloatSpinEdit>("VariationSpinBox").SetValue(0.3);
                Test.In<TTestComboBox>("MaterialComboBox").SetItemIndex(1);
            },
            {"c-height.png", "c-normal.png", "c-occlusion.png", "c-roughness.png", "c.gltf", "c.png", "c_Color.png", Displacement,
                "c_NormalGL.png", "c_ORM.png"},
            " --tile-size 13 "},
        TCopiedExport{"AnImageSideOfTilesNotWholePixels",
            [](PavementExport &Test) {
                Test.In<TTestEdit>("FileNameEdit").SetText(Test.Dir / "s.ppm");
                Test.In<TTestComboBox>("SizeModeComboBox").SetItemIndex(1);
                Test.In<TTestComboBox>("ImageSideComboBox").SetText("64");
                Test.In<TTestCheckBox>("NormalCheckBox").SetChecked(true);
            },
            {"s-normal.ppm", "s.ppm"}, " --size 64x64 "}),
    [](const testing::TestParamInfo<TCopiedExport> &Info) { return std::string(Info.param.Name); });

// A long export tells the time left below its files, by the pace of its
// bands on the clock it is given: none in its first seconds, then the rest
// at the pace so far, an hour gone for a few bands telling hours.
TEST_F(PavementExport, TellsTheTimeLeftByTheClockItIsGiven)
{
    TTimeLeft::TClock::time_point Now{};
    Start(LongRequest(), [&Now] { return Now; });
    ASSERT_EQ(Widgets().ProgressDialogs().size(), 1u);
    EXPECT_EQ(Progress().Caption(), "Export");
    EXPECT_EQ(Progress().Steps(), 1000);
    // Not shown before half a second, so that a short export never flashes
    // it.
    EXPECT_EQ(Progress().Delay(), 500);
    EXPECT_TRUE(Progress().Up());
    EXPECT_EQ(Progress().Text(), "Exporting long.png…");
    ASSERT_TRUE(Widgets().RunPostedUntil([this] { return Progress().Position() > 0; }));
    EXPECT_EQ(Progress().Text(), "Exporting long.png…");
    Now += std::chrono::hours(1);
    ASSERT_TRUE(Widgets().RunPostedUntil([this] { return Progress().Text() != "Exporting long.png…"; }));
    EXPECT_TRUE(IsExportWithHoursLeft(Progress().Text())) << Progress().Text();
    // Destroyed, as with its window: it ends, tells no one, and leaves no
    // file.
    Export.reset();
    Widgets().RunPosted();
    EXPECT_TRUE(Ends.empty());
    EXPECT_TRUE(Widgets().ProgressDialogs().empty());
    EXPECT_TRUE(Dir.Entries().empty());
}

TEST_F(PavementExport, CancelInTheProgressDialogEndsItOnceAndLeavesNoFile)
{
    Start(LongRequest());
    ASSERT_TRUE(Widgets().RunPostedUntil([this] { return Progress().Position() > 0; }));
    Progress().PressCancel();
    ASSERT_TRUE(Ended());
    ASSERT_EQ(Ends.size(), 1u);
    EXPECT_EQ(Ends[0].Outcome, TExportOutcome::Cancelled);
    EXPECT_FALSE(ProgressUpAtEnd);
    Widgets().RunPosted();
    EXPECT_EQ(Ends.size(), 1u);
    EXPECT_TRUE(Dir.Entries().empty());
}

// The failure names the file and the reason, with no progress dialog
// left to show over its message.
TEST_F(PavementExport, IntoAMissingFolderFailsNamingTheFileAndTheReason)
{
    TRenderRequest Request = LongRequest();
    Request.Pavement.TileSize = 3;
    Request.Outputs[0].Destination = Dir / "missing/refused.png";
    Start(Request);
    ASSERT_TRUE(Ended());
    ASSERT_EQ(Ends.size(), 1u);
    EXPECT_EQ(Ends[0].Outcome, TExportOutcome::Failed);
    // The file as named, and the reason in the system's words.
    EXPECT_NE(Ends[0].Failure.find("refused.png"), std::string::npos) << Ends[0].Failure;
#ifndef _WIN32
    EXPECT_NE(Ends[0].Failure.find(Dir / "missing/refused.png"), std::string::npos) << Ends[0].Failure;
    EXPECT_NE(Ends[0].Failure.find("No such file or directory"), std::string::npos) << Ends[0].Failure;
#endif
    EXPECT_FALSE(ProgressUpAtEnd);
    EXPECT_TRUE(Dir.Entries().empty());
}

} // namespace
