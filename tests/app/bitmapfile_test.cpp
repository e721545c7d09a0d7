#include "app/bitmapfile.h"

#include "platform/runtime/bitmap.h"
#include "platform/runtime/random.h"
#include "tests/render/childprocess.h"
#include "tests/support/images.h"
#include "tests/support/tempdir.h"
#include "tiles/pavementgenerator.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <stdexcept>

namespace {

// Seven pixels a row, 21 bytes: each row of the bitmap is padded to 24, which
// the file must not show. Every pixel differs from its neighbours.
void FillOddSizedBitmap(TBitmap &Bitmap)
{
    Bitmap.SetWidth(7);
    Bitmap.SetHeight(5);
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        for (int X = 0; X < Bitmap.Width(); ++X)
            Bitmap.Canvas().SetPixels(X, Y, RGBToColor(X * 36, Y * 60, 255 - X - 7 * Y));
}

TImage SavedImage(const std::string &Path)
{
    if (Path.ends_with(".ppm") || Path.ends_with(".PPM"))
        return ParsePnm(ReadWholeFile(Path));
    const TPngFile Png = ReadPng(Path);
    EXPECT_EQ(Png.Stored, TPngSamples::Rgb) << Path;
    return Png.Image;
}

TEST(BitmapFile, WritesTheFormatThatTheExtensionNames)
{
    TBitmap Bitmap;
    FillOddSizedBitmap(Bitmap);
    for (const std::string Name : {"a.png", "b.ppm", "c.PNG", "d.PPM", "e.f.png"}) {
        TTempDir Dir;
        SaveBitmap(Bitmap, Dir / Name);
        EXPECT_EQ(Dir.Entries(), std::vector<std::string>{Name}) << "no temporary file stays";
        EXPECT_EQ(SavedImage(Dir / Name), ImageOf(Bitmap)) << Name;
    }
}

// A PGM holds grey levels only, which is all a pavement has.
TEST(BitmapFile, WritesAGreyBitmapAsPgm)
{
    TBitmap Bitmap;
    Bitmap.SetWidth(7);
    Bitmap.SetHeight(5);
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        for (int X = 0; X < Bitmap.Width(); ++X)
            Bitmap.Canvas().SetPixels(X, Y, RGBToColor(X * 36 + Y, X * 36 + Y, X * 36 + Y));
    for (const std::string Name : {"a.pgm", "b.PGM"}) {
        TTempDir Dir;
        SaveBitmap(Bitmap, Dir / Name);
        const std::string Content = ReadWholeFile(Dir / Name);
        EXPECT_TRUE(Content.starts_with("P5\n")) << Name;
        EXPECT_EQ(ParsePnm(Content), ImageOf(Bitmap)) << Name;
    }
}

// The file of a pavement is byte for byte the one paver-render writes for
// it, a grey PNG among them.
TEST(BitmapFile, SavesAPavementAsPaverRenderWritesIt)
{
    SetRandSeed(5);
    TPavementGenerator Generator;
    Generator.GeneratePavement();
    TTempDir Dir;
    for (const std::string Extension : {".png", ".ppm", ".pgm"}) {
        SaveBitmap(*Generator.PavBmp, Dir / ("saved" + Extension));
        const TRunResult Run = RunRenderer({"--seed", "5", "-o", Dir / ("rendered" + Extension)});
        ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
        EXPECT_TRUE(ReadWholeFile(Dir / ("saved" + Extension)) == ReadWholeFile(Dir / ("rendered" + Extension))) << Extension;
    }
    EXPECT_EQ(ReadPng(Dir / "saved.png").Stored, TPngSamples::Grey);
}

TEST(BitmapFile, ReplacesAnExistingFile)
{
    TBitmap Bitmap;
    FillOddSizedBitmap(Bitmap);
    TTempDir Dir;
    WriteWholeFile(Dir / "a.ppm", "old");
    SaveBitmap(Bitmap, Dir / "a.ppm");
    EXPECT_EQ(ParsePnm(ReadWholeFile(Dir / "a.ppm")), ImageOf(Bitmap));
}

// Each refusal names the file and the reason, and leaves the folder as it was.
TEST(BitmapFile, RefusesWhatItCannotWrite)
{
    struct TCase {
        std::string Name;
        std::string Reason;
    };
    const TCase Cases[] = {
        {"pavement", "the name must end in .png, .ppm or .pgm"},
        {"pavement.jpg", "the name must end in .png, .ppm or .pgm"},
        {"png", "the name must end in .png, .ppm or .pgm"},
        {"missing/pavement.png", "No such file or directory"},
        {"pipe.png", "not a regular file"},
        {"folder.ppm", "not a regular file"},
    };
    TBitmap Bitmap;
    FillOddSizedBitmap(Bitmap);
    for (const TCase &Case : Cases) {
        TTempDir Dir;
        // A pipe without a reader would block the writer forever.
        ASSERT_EQ(mkfifo((Dir / "pipe.png").c_str(), 0600), 0);
        std::filesystem::create_directory(Dir / "folder.ppm");
        const std::string Path = Dir / Case.Name;
        try {
            SaveBitmap(Bitmap, Path);
            ADD_FAILURE() << Case.Name << " was saved";
        } catch (const std::runtime_error &Error) {
            const std::string Message = Error.what();
            EXPECT_NE(Message.find("'" + Path + "'"), std::string::npos) << Message;
            EXPECT_NE(Message.find(Case.Reason), std::string::npos) << Message;
        }
        EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"folder.ppm", "pipe.png"})) << Case.Name;
    }
}

} // namespace
