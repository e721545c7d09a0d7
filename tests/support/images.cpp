#include "tests/support/images.h"

#include "platform/runtime/bitmap.h"
#include "tiles/groove.h"
#include "platform/runtime/random.h"
#include "tiles/tilepainter.h"

#include <png.h>

#include <cstring>
#include <sstream>
#include <stdexcept>

TImage ImageOf(const TBitmap &Bitmap)
{
    TImage Image{Bitmap.Width(), Bitmap.Height(), {}};
    const std::size_t RowBytes = static_cast<std::size_t>(Bitmap.Width()) * 3;
    for (int Row = 0; Row < Bitmap.Height(); ++Row)
        Image.Pixels.insert(Image.Pixels.end(), Bitmap.ScanLine(Row), Bitmap.ScanLine(Row) + RowBytes);
    return Image;
}

TImage ReferencePavement(std::uint32_t Seed, int Columns, int Rows)
{
    SetRandSeed(Seed);
    TBitmap Pavement;
    Pavement.SetWidth(Columns * TileSize);
    Pavement.SetHeight(Rows * TileSize);
    TBitmap Tile;
    Tile.SetWidth(TileSize);
    Tile.SetHeight(TileSize);
    for (int I = 0; I < Columns; ++I) {
        for (int J = 0; J < Rows; ++J) {
            PaintTile(Tile, DrawGroove());
            Pavement.Canvas().Draw(I * TileSize, J * TileSize, Tile);
        }
    }
    return ImageOf(Pavement);
}

TImage ParsePpm(const std::string &Content)
{
    std::istringstream Stream(Content);
    std::string Magic;
    int Width = 0, Height = 0, MaxValue = 0;
    Stream >> Magic >> Width >> Height >> MaxValue;
    if (!Stream || Magic != "P6" || MaxValue != 255 || Stream.get() != '\n')
        return {};
    const auto Start = static_cast<std::size_t>(Stream.tellg());
    const std::size_t Bytes = static_cast<std::size_t>(Width) * Height * 3;
    if (Content.size() != Start + Bytes)
        return {};
    TImage Image{Width, Height, std::vector<std::uint8_t>(Bytes)};
    std::memcpy(Image.Pixels.data(), Content.data() + Start, Bytes);
    return Image;
}

TPngFile ReadPng(const std::filesystem::path &Path)
{
    png_image Png{};
    Png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&Png, Path.c_str()))
        throw std::runtime_error("not a readable PNG: " + Path.string() + ": " + Png.message);
    TPngFile Result;
    Result.StoredFormat = Png.format;
    Result.Image.Width = static_cast<int>(Png.width);
    Result.Image.Height = static_cast<int>(Png.height);
    Png.format = PNG_FORMAT_RGB;
    Result.Image.Pixels.resize(PNG_IMAGE_SIZE(Png));
    if (!png_image_finish_read(&Png, nullptr, Result.Image.Pixels.data(), 0, nullptr))
        throw std::runtime_error("cannot decode " + Path.string() + ": " + Png.message);
    return Result;
}
