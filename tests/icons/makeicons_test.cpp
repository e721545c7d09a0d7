/*
 * Runs the icon-making program through the shell with a folder and sizes, then checks what it
 * leaves there. Each size asked for becomes a PNG that equals the pavement picture scaled smoothly
 * to that side, and paver.ico lists those same PNG files byte for byte, in the order asked. A size
 * the program refuses makes it exit with status 2 and write no file at all.
 */
#include "icons/iconpicture.h"
#include "platform/runtime/bitmap.h"
#include "tests/support/images.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

// Its exit status; the arguments quoted for the shell, none holding a quote.
int RunMakeIcons(const std::vector<std::string> &Arguments)
{
    // The program's path is a string literal placed next to the opening quote, so the two literals
    // join into one.
    std::string Command = "'" PAVER_MAKEICONS "'";
    for (const std::string &Argument : Arguments)
        Command.append(" '").append(Argument).append("'");
    // Error output is dropped, so the tests check only the exit status.
    Command.append(" 2>/dev/null");
    const int Status = std::system(Command.c_str());
    // A run ended by a signal gives -1, which no expected status matches.
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

// Reads Count bytes from At, least significant first: the bytes 03 00 give 3.
std::uint32_t LittleEndian(const std::string &Bytes, std::size_t At, int Count)
{
    std::uint32_t Value = 0;
    for (int Byte = Count - 1; Byte >= 0; --Byte)
        Value = Value << 8 | static_cast<std::uint8_t>(Bytes[At + static_cast<std::size_t>(Byte)]);
    return Value;
}

} // namespace

// libpng reads each file as the picture scaled, and the ICO holds the very
// bytes of each PNG, in the order of the sizes asked.
TEST(MakeIcons, WritesEachSizeAsPngAndAllInTheIco)
{
    const TTempDir Folder;
    ASSERT_EQ(RunMakeIcons({Folder.Path().string(), "16", "48", "256"}), 0);
    EXPECT_EQ(Folder.Entries(), (std::vector<std::string>{"paver-16.png", "paver-256.png", "paver-48.png", "paver.ico"}));
    TBitmap Pavement;
    DrawIconPavement(Pavement);
    const std::string Ico = ReadWholeFile(Folder / "paver.ico");
    // The ICO header takes 6 bytes and each directory entry takes 16, so three entries need at
    // least 54 bytes.
    ASSERT_GE(Ico.size(), 6u + 3 * 16);
    EXPECT_EQ(LittleEndian(Ico, 0, 2), 0u);
    EXPECT_EQ(LittleEndian(Ico, 2, 2), 1u);
    ASSERT_EQ(LittleEndian(Ico, 4, 2), 3u);
    const int Sides[] = {16, 48, 256};
    for (std::size_t Entry = 0; Entry < 3; ++Entry) {
        const int Side = Sides[Entry];
        const std::string Name = Folder / ("paver-" + std::to_string(Side) + ".png");
        const TPngFile Png = ReadPng(Name);
        TBitmap Expected;
        ScaleSmoothly(Pavement, Side, Expected);
        EXPECT_EQ(Png.Image, ImageOf(Expected)) << Side;

        const std::size_t At = 6 + 16 * Entry;
        // An entry's first byte holds the width, and 256 is stored as 0.
        EXPECT_EQ(LittleEndian(Ico, At, 1), static_cast<std::uint32_t>(Side % 256)) << Side;
        const std::string Bytes = ReadWholeFile(Name);
        // Bytes 8 to 11 of an entry hold the image's size, and bytes 12 to 15 hold its offset in
        // the file.
        ASSERT_EQ(LittleEndian(Ico, At + 8, 4), Bytes.size()) << Side;
        EXPECT_EQ(Ico.substr(LittleEndian(Ico, At + 12, 4), Bytes.size()), Bytes) << Side;
    }
}

TEST(MakeIcons, RefusesSizesBeyondAnIcons)
{
    const TTempDir Folder;
    // Zero, one past 256, a number with a suffix, and an empty argument are each refused, even
    // after the valid 16.
    for (const char *Size : {"0", "257", "16px", ""})
        EXPECT_EQ(RunMakeIcons({Folder.Path().string(), "16", Size}), 2) << Size;
    EXPECT_EQ(Folder.Entries(), std::vector<std::string>{});
}
