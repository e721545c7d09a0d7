/*
 * Each size change clamps a negative size to zero and refills the store with zeroed rows, each
 * padded to a multiple of four bytes.
 */
#include "platform/runtime/bitmap.h"

#include <algorithm>

TBitmap::TBitmap() : FCanvas(*this) {}

void TBitmap::SetWidth(int Width)
{
    FWidth = std::max(Width, 0);
    Reallocate();
}

void TBitmap::SetHeight(int Height)
{
    FHeight = std::max(Height, 0);
    Reallocate();
}

void TBitmap::Reallocate()
{
    constexpr std::ptrdiff_t RowAlignment = 4;
    // A width of 5 takes 15 bytes, which round up to 16.
    FBytesPerLine = (std::ptrdiff_t{FWidth} * 3 + RowAlignment - 1) / RowAlignment * RowAlignment;
    FPixels.assign(static_cast<std::size_t>(FBytesPerLine * FHeight), 0);
}
