#pragma once

#include <cstdint>
#include <memory>
#include <span>

class TOutputFile;

enum class TImageFormat { Png, Ppm, Pgm };

// How a PNG stores the pixels. A pavement's pixels are all grey (R = G = B),
// so Grey keeps every pixel in a third of the bytes; the PNM formats decide
// for themselves: PPM is RGB, PGM grey.
enum class TImageColor { Rgb, Grey };

// What a PNG's compression trades: time for bytes.
enum class TCompression { Fast, Default, Best };

struct TEncoderSettings {
    TImageColor Color = TImageColor::Rgb;
    TCompression Compression = TCompression::Default;
    // Threads that compress a PNG; its bytes are the same for any count.
    int Threads = 1;
};

// Writes an image of 24-bit R, G, B pixels to a file as its rows come.
class TImageEncoder {
public:
    virtual ~TImageEncoder() = default;

    // Rows: whole rows, top to bottom, each Width x 3 bytes with no padding.
    // An encoder that stores grey takes each pixel's R as its grey level.
    virtual void WriteRows(std::span<const std::uint8_t> Rows) = 0;

    // Writes what the format puts after the last row.
    virtual void Finish() = 0;
};

// Starts an image of Width x Height pixels in Output: writes the header.
std::unique_ptr<TImageEncoder> StartImage(TImageFormat Format, TOutputFile &Output, int Width, int Height,
    const TEncoderSettings &Settings = {});

// The memory that an encoder of a Width x Height image holds at most.
std::uint64_t EncoderMemoryBytes(TImageFormat Format, int Width, int Height, const TEncoderSettings &Settings);
