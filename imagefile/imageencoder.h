#pragma once

#include <cstdint>
#include <memory>
#include <span>

class TOutputFile;

enum class TImageFormat { Png, Ppm };

// Writes an image of 24-bit R, G, B pixels to a file as its rows come.
class TImageEncoder {
public:
    virtual ~TImageEncoder() = default;

    // Rows: whole rows, top to bottom, each Width x 3 bytes with no padding.
    virtual void WriteRows(std::span<const std::uint8_t> Rows) = 0;

    // Writes what the format puts after the last row.
    virtual void Finish() = 0;
};

// Starts an image of Width x Height pixels in Output: writes the header.
std::unique_ptr<TImageEncoder> StartImage(TImageFormat Format, TOutputFile &Output, int Width, int Height);
