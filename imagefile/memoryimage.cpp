#include "imagefile/memoryimage.h"

#include <stdexcept>

TMemoryImage::TMemoryImage(TRowFormat Rows, int Width, int Height)
{
    if (Rows != RgbRows && Rows != GreyRows)
        throw std::invalid_argument("an image in memory keeps rows of 8-bit R, G, B or grey samples");
    FSamples.reserve(static_cast<std::size_t>(Height) * RowBytes(Rows, Width));
}

void TMemoryImage::WriteRows(std::span<const std::uint8_t> Rows)
{
    FSamples.insert(FSamples.end(), Rows.begin(), Rows.end());
}
