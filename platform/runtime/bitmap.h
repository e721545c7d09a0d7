#pragma once

#include "platform/runtime/canvas.h"

#include <cstddef>
#include <cstdint>
#include <vector>

enum class TPixelFormat { pf24bit };

// A raster image of 24-bit pixels stored as R, G, B bytes, each row padded to
// a multiple of four bytes so that it can be handed to a window or an encoder
// as it is. Resizing discards the pixels and leaves black.
class TBitmap {
public:
    TBitmap();
    TBitmap(const TBitmap &) = delete;
    TBitmap &operator=(const TBitmap &) = delete;

    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat Format) { FPixelFormat = Format; }

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetWidth(int Width);
    void SetHeight(int Height);

    std::ptrdiff_t BytesPerLine() const { return FBytesPerLine; }
    std::uint8_t *ScanLine(int Row) { return FPixels.data() + Row * FBytesPerLine; }
    const std::uint8_t *ScanLine(int Row) const { return FPixels.data() + Row * FBytesPerLine; }

    TCanvas &Canvas() { return FCanvas; }
    const TCanvas &Canvas() const { return FCanvas; }

private:
    void Reallocate();

    TPixelFormat FPixelFormat = TPixelFormat::pf24bit;
    int FWidth = 0;
    int FHeight = 0;
    std::ptrdiff_t FBytesPerLine = 0;
    std::vector<std::uint8_t> FPixels;
    TCanvas FCanvas;
};
