#include "imagefile/memoryimage.h"

#include <stdexcept>

TMemoryImage::TMemoryImage(TImageColor Color, int Width, int Height) : FColor(Color)
{
    if (Color != TImageColor::Rgb && Color != TImageColor::Grey)
        throw std::invalid_argument("an image in memory keeps 8-bit R, G, B or grey samples");
    FSamples.reserve(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height) * (Color == TImageColor::Rgb ? 3 : 1));
}

void TMemoryImage::WriteRows(std::span<const std::uint8_t> Rows)
{
    if (FColor == TImageColor::Rgb) {
        FSamples.insert(FSamples.end(), Rows.begin(), Rows.end());
        return;
    }
    for (std::size_t Pixel = 0; Pixel + 2 < Rows.size(); Pixel += 3)
        FSamples.push_back(Rows[Pixel]);
}
