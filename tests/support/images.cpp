#include "tests/support/images.h"

#include "platform/runtime/bitmap.h"
#include "platform/runtime/random.h"
#include "tiles/groove.h"
#include "tiles/tilepainter.h"

#include <cstring>
#include <sstream>

TImage ImageOf(const TBitmap &Bitmap)
{
    TImage Image{Bitmap.Width(), Bitmap.Height(), {}};
    const std::size_t RowBytes = static_cast<std::size_t>(Bitmap.Width()) * 3;
    for (int Row = 0; Row < Bitmap.Height(); ++Row)
        Image.Pixels.insert(Image.Pixels.end(), Bitmap.ScanLine(Row), Bitmap.ScanLine(Row) + RowBytes);
    return Image;
}

TImage ReferencePavement(std::uint32_t Seed, int Columns, int Rows, int TileSize)
{
    TRandomGenerator Generator(Seed);
    TBitmap Pavement;
    Pavement.SetWidth(Columns * TileSize);
    Pavement.SetHeight(Rows * TileSize);
    TBitmap Tile;
    Tile.SetWidth(TileSize);
    Tile.SetHeight(TileSize);
    for (int I = 0; I < Columns; ++I) {
        for (int J = 0; J < Rows; ++J) {
            PaintTile(Tile, DrawGroove(Generator));
            Pavement.Canvas().Draw(I * TileSize, J * TileSize, Tile);
        }
    }
    return ImageOf(Pavement);
}

TImage RgbOfGrey(int Width, int Height, const std::uint8_t *Grey)
{
    TImage Image{Width, Height, std::vector<std::uint8_t>(static_cast<std::size_t>(Width) * Height * 3)};
    for (std::size_t Pixel = 0; Pixel < Image.Pixels.size() / 3; ++Pixel)
        std::memset(&Image.Pixels[3 * Pixel], Grey[Pixel], 3);
    return Image;
}

TImage ParsePnm(const std::string &Content)
{
    std::istringstream Stream(Content);
    std::string Magic;
    int Width = 0, Height = 0, MaxValue = 0;
    Stream >> Magic >> Width >> Height >> MaxValue;
    if (!Stream || (Magic != "P6" && Magic != "P5") || MaxValue != 255 || Stream.get() != '\n')
        return {};
    const auto Start = static_cast<std::size_t>(Stream.tellg());
    const std::size_t Samples = static_cast<std::size_t>(Width) * Height * (Magic == "P6" ? 3 : 1);
    if (Content.size() != Start + Samples)
        return {};
    const auto *Data = reinterpret_cast<const std::uint8_t *>(Content.data()) + Start;
    if (Magic == "P5")
        return RgbOfGrey(Width, Height, Data);
    return TImage{Width, Height, std::vector<std::uint8_t>(Data, Data + Samples)};
}

