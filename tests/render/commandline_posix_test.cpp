// Runs the paver-render program itself where POSIX gives it signals,
// terminals, devices and file-size limits.

#include "imagefile/imageencoder.h"
#include "platform/runtime/quotedtext.h"
#include "tests/render/childprocess.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>

namespace {

TEST(PaverRender, ReportsAFullDisk)
{
    for (const char *Format : {"png", "ppm", "pgm"}) {
        const TRunResult Run = RunRenderer({"--seed", "1", "--format", Format, "-o", "/dev/full"});
        EXPECT_EQ(Run.ExitCode, 1) << Format;
        EXPECT_EQ(Run.Err, "paver-render: cannot write '/dev/full': No space left on device\n") << Format;
    }
}

TEST(PaverRender, ReportsAFolderThatDoesNotExist)
{
    TTempDir Dir;
    const TRunResult Run = RunRenderer({"--seed", "1", "-o", Dir / "missing/a.png"});
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Err, "paver-render: cannot create '" + Dir / "missing/a.png" + "': No such file or directory\n");
}

// A material's folder that is missing is named with the material, whose
// images beside it the user never typed.
TEST(PaverRender, ReportsAMaterialsFolderThatDoesNotExist)
{
    TTempDir Dir;
    for (const char *Name : {"sub/dir/m.glb", "sub/dir/m.gltf"}) {
        const TRunResult Run = RunRenderer({"--seed", "1", "--material", Dir / Name});
        EXPECT_EQ(Run.ExitCode, 1) << Name;
        EXPECT_EQ(Run.Err, "paver-render: cannot create '" + Dir / Name + "': its folder '" + Dir / "sub/dir" + "' does not exist\n");
    }
    WriteWholeFile(Dir / "file", "");
    const TRunResult Run = RunRenderer({"--seed", "1", "--material", Dir / "file/m.glb"});
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Err, "paver-render: cannot create '" + Dir / "file/m.glb" + "': its folder '" + Dir / "file" + "' is not a folder\n");
    EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"file"});
}

// A .glb's images are made under temporary names of its own: whatever has
// their names beside it (a folder, a dangling link, a pipe, a file no one
// may write) stays as it was, and nothing else is left.
TEST(PaverRender, WritesAGlbWhateverHasTheNamesOfTheImagesItHolds)
{
    TTempDir Dir;
    std::filesystem::create_directory(Dir / "m_Color.png");
    std::filesystem::create_symlink("nowhere", Dir.Path() / "m_NormalGL.png");
    ASSERT_EQ(mkfifo((Dir / "m_ORM.png").c_str(), 0600), 0);
    WriteWholeFile(Dir / "n_Color.png", "old");
    std::filesystem::permissions(Dir / "n_Color.png", std::filesystem::perms::owner_read);
    for (const char *Name : {"m.glb", "n.glb"}) {
        const TRunResult Run = RunRenderer({"--seed", "1", "--tiles", "2x2", "--material", Dir / Name});
        EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
    }
    const std::string Displacement = "_Displacement.exr";
    EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"m.glb", "m_Color.png", "m" + Displacement, "m_NormalGL.png", "m_ORM.png", "n.glb",
                                 "n_Color.png", "n" + Displacement}));
    EXPECT_TRUE(std::filesystem::is_directory(Dir / "m_Color.png"));
    EXPECT_TRUE(std::filesystem::is_fifo(Dir / "m_ORM.png"));
    EXPECT_FALSE(std::filesystem::exists(Dir / "nowhere"));
    EXPECT_EQ(ReadWholeFile(Dir / "n_Color.png"), "old");
}

TEST(PaverRender, LeavesNoFileWhenWritingFails)
{
    TTempDir Dir;
    WriteWholeFile(Dir / "old.png", "old");
    for (const char *Name : {"new.png", "old.png", "new.ppm", "new.pgm"}) {
        // Files over 8 KiB cannot be written, as on a full disk.
        const TRunResult Run = RunRenderer({"--seed", "2", "--tiles", "20x20", "-o", Dir / Name}, {.FileSizeLimit = 8192});
        EXPECT_EQ(Run.ExitCode, 1) << Name;
        EXPECT_EQ(Run.Err, "paver-render: cannot write '" + Dir / Name + "': File too large\n");
        EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"old.png"}) << Name;
    }
    EXPECT_EQ(ReadWholeFile(Dir / "old.png"), "old");
}

// All the files of a render are guarded at once: every map's, and a
// material's, the images that a .glb holds among them.
TEST(PaverRender, RemovesTheTemporaryFilesOfEveryMapWhenInterrupted)
{
    TTempDir Dir;
    TRenderProcess Render({"--seed", "3", "--tiles", "1000x1000", "-j", "1", "-o", Dir / "a.png", "--height", Dir / "h.png", "--normal",
        Dir / "n.png", "--roughness", Dir / "r.png", "--occlusion", Dir / "o.png", "--orm", Dir / "orm.png", "--material", Dir / "m.glb"});
    ASSERT_EQ(Dir.EntriesOnceThere(11).size(), 11u);
    Render.SendSignal(SIGTERM);
    const TRunResult Run = Render.Wait();
    EXPECT_EQ(Run.Signal, SIGTERM);
    EXPECT_TRUE(Dir.Entries().empty());
}

TEST(PaverRender, ErasesItsProgressBarWhenInterrupted)
{
    TTempDir Dir;
    const TTerminalRun Run = RunOnTerminal({"--seed", "3", "--tiles", "1000x1000", "-j", "1", "-o", Dir / "a.png"}, {.InterruptTheBar = true});
    ASSERT_TRUE(WIFSIGNALED(Run.Status)) << Run.Shown;
    EXPECT_EQ(WTERMSIG(Run.Status), SIGINT);
    ASSERT_NE(Run.Shown.find("%"), std::string::npos) << Run.Shown;
    // Whatever the terminal echoed of the interruption, the bar is erased last.
    EXPECT_TRUE(Run.Shown.ends_with("\r\033[K")) << testing::PrintToString(Run.Shown);
    EXPECT_TRUE(Dir.Entries().empty());
}

// The skip of 4,000 pavements of 500 x 500 tiles to the 4001st, which takes
// seconds before the render: its bar shows, and Ctrl+C leaves nothing.
TEST(PaverRender, ShowsTheSkipOfEarlierPavementsAndEndsItWhenInterrupted)
{
    TTempDir Dir;
    const TTerminalRun Run =
        RunOnTerminal({"--seed", "3", "--tiles", "500x500", "--tile-size", "1", "--pavement", "4001", "-o", Dir / "a.png"}, {.InterruptTheBar = true});
    ASSERT_TRUE(WIFSIGNALED(Run.Status)) << Run.Shown;
    EXPECT_EQ(WTERMSIG(Run.Status), SIGINT);
    ASSERT_NE(Run.Shown.find("%"), std::string::npos) << Run.Shown;
    EXPECT_TRUE(Dir.Entries().empty());
}

// A line that reaches a terminal's last column may wrap, and the next bar
// then draws on a new line.
TEST(PaverRender, FitsItsProgressBarToTheTerminal)
{
    // 30 columns from the start, and 100 made 30 while it runs.
    for (const TTerminal &Terminal : {TTerminal{30, true}, TTerminal{100, true, 30}}) {
        TTempDir Dir;
        const TTerminalRun Run = RunOnTerminal({"--seed", "3", "--tiles", "1000x1000", "-j", "1", "-o", Dir / "a.png"}, Terminal);
        // Interrupted once a bar showed; after a resize, once one fitted.
        ASSERT_TRUE(WIFSIGNALED(Run.Status)) << Terminal.Columns << " columns: " << testing::PrintToString(Run.Shown);
        const std::vector<std::string> Bars = BarsShown(Run.Shown);
        ASSERT_FALSE(Bars.empty());
        if (Terminal.ResizedTo != 0) {
            EXPECT_EQ(Bars.front().size(), 47u) << Bars.front();
        } else {
            for (const std::string &Bar : Bars)
                EXPECT_LT(Bar.size(), 30u) << Bar;
        }
        EXPECT_LT(Bars.back().size(), 30u) << Bars.back();
        EXPECT_TRUE(Dir.Entries().empty());
    }
}

TEST(PaverRender, RefusesToWriteAnImageToATerminal)
{
    for (const auto &[Output, Named] : {std::pair{"-", "standard output"}, {"/dev/stdout", "'/dev/stdout'"}, {"/dev/tty", "'/dev/tty'"}}) {
        const TTerminalRun Run = RunOnTerminal({"--seed", "1", "--tiles", "1x1", "-o", Output, "--format", "ppm"});
        ASSERT_TRUE(WIFEXITED(Run.Status));
        EXPECT_EQ(WEXITSTATUS(Run.Status), 1);
        EXPECT_EQ(Run.Shown, "paver-render: " + std::string(Named) + " is a terminal, which cannot show an image; redirect it or name a file\r\n");
    }
}

// Standard output under two of its names would mix two images into one
// corrupt stream: refused as one file.
TEST(PaverRender, RefusesStandardOutputUnderTwoNames)
{
    TTempDir Dir;
    std::filesystem::create_symlink("/dev/stdout", Dir.Path() / "out.ppm");
    for (const std::string &Name : {std::string("/dev/stdout"), std::string("/dev/fd/1"), Dir / "out.ppm"}) {
        const TRunResult Run = RunRenderer({"--tiles", "1x1", "-o", Name, "--format", "ppm", "--height", "-"});
        EXPECT_EQ(Run.ExitCode, 2) << Name;
        EXPECT_EQ(Run.Err, "paver-render: --output and --height: " + QuotedText(Name) +
            " and standard output are the same file; give each its own; try 'paver-render --help'\n");
        EXPECT_TRUE(Run.Out.empty());
    }
}

} // namespace
