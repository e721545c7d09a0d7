// Draws Paver's application icon with its own tile code and writes it with
// its own PNG encoder: paver-N.png for every size and paver.ico holding
// them all. Needs no Qt, so that any build can make the icon.
//
// Usage: paver-makeicons OUTPUT_DIR SIZE...   (sizes 1 to 256 pixels)

#include "icons/icofile.h"
#include "icons/iconpicture.h"
#include "imagefile/imageencoder.h"
#include "imagefile/outputfile.h"
#include "platform/runtime/bitmap.h"
#include "platform/runtime/utf8path.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

void WriteFile(const std::string &Path, const std::vector<std::uint8_t> &Bytes)
{
    // Write throws on failure, which skips Commit and carries the error to main's catch.
    TOutputFile File(Path);
    File.Write(Bytes);
    File.Commit();
}

std::vector<std::uint8_t> PngOf(const TBitmap &Bitmap, const std::string &Path)
{
    {
        // The encoder and file live only in this block, so both are finished and gone before the
        // file is opened again for reading.
        TOutputFile File(Path);
        const std::unique_ptr<TImageEncoder> Encoder = StartImage(TImageFormat::Png, File, Bitmap.Width(), Bitmap.Height(),
            {.Color = TImageColor::Rgb, .Compression = TCompression::Best});
        for (int Row = 0; Row < Bitmap.Height(); ++Row)
            Encoder->WriteRows({Bitmap.ScanLine(Row), static_cast<std::size_t>(Bitmap.Width()) * 3});
        Encoder->Finish();
        File.Commit();
    }
    // The file is opened at its end, so tellg gives its size. A failed open makes tellg -1, taken
    // as 0, and the failed stream then makes the read check throw.
    std::ifstream Written(Utf8Path(Path), std::ios::binary | std::ios::ate);
    std::vector<std::uint8_t> Png(static_cast<std::size_t>(std::max<std::streamoff>(0, Written.tellg())));
    Written.seekg(0);
    if (!Written.read(reinterpret_cast<char *>(Png.data()), static_cast<std::streamsize>(Png.size())))
        throw std::runtime_error("cannot read '" + Path + "' again");
    return Png;
}

} // namespace

int main(int argc, char *argv[])
{
    std::vector<int> Sizes;
    // Arguments from the second on are sizes. Each must be a whole decimal number from 1 to 256
    // with nothing after it, so "16px" or "300" exits with 2 before anything is drawn.
    for (int Argument = 2; Argument < argc; ++Argument) {
        const std::string_view Text = argv[Argument];
        int Size = 0;
        const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Size);
        if (Error != std::errc() || End != Text.data() + Text.size() || Size < 1 || Size > 256) {
            std::fprintf(stderr, "paver-makeicons: '%s' is not an icon size from 1 to 256\n", argv[Argument]);
            return 2;
        }
        Sizes.push_back(Size);
    }
    // Sizes is empty whenever argc is below 3, so this check also ensures argv[1] exists before it
    // is read.
    if (Sizes.empty()) {
        std::fprintf(stderr, "usage: paver-makeicons OUTPUT_DIR SIZE...\n");
        return 2;
    }
    const std::string OutputDir = argv[1];
    try {
        // The pavement is drawn once, and every size is scaled from it.
        TBitmap Pavement;
        DrawIconPavement(Pavement);
        std::vector<TIcoEntry> Entries;
        for (int Size : Sizes) {
            TBitmap Icon;
            ScaleSmoothly(Pavement, Size, Icon);
            // A size given twice rewrites the same PNG and adds a second entry to the ICO.
            Entries.push_back({Size, PngOf(Icon, OutputDir + "/paver-" + std::to_string(Size) + ".png")});
        }
        WriteFile(OutputDir + "/paver.ico", IcoFile(Entries));
    } catch (const std::exception &Error) {
        std::fprintf(stderr, "paver-makeicons: %s\n", Error.what());
        return 1;
    }
    return 0;
}
