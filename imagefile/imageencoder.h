#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class TOutputFile;
class TThreadPool;

enum class TImageFormat { Png, Ppm, Pgm, Exr };

// What the rows handed to WriteRows hold, and how a file stores them.
// Rgb and Grey: rows of 24-bit R, G, B pixels. A PNG stores them as RGB or
// grey as named; a pavement's pixels are all grey (R = G = B), so Grey keeps
// every pixel in a third of the bytes. The PNM formats decide for
// themselves: PPM is RGB, PGM grey.
// Indexed: rows of R, G, B pixels as for Rgb, each one of the settings'
// palette, which a PNG stores as its index there; a pixel not in the palette
// is a programming error (std::logic_error). The PNM formats take it as Rgb.
// Grey16: rows of 16-bit grey samples, each a std::uint16_t in the host's
// byte order, which a PNG and a PGM store at 16 bits; a PPM cannot hold them.
// Float32: rows of 32-bit float samples, each a float in the host's byte
// order, which only an OpenEXR file holds, and it nothing else.
enum class TImageColor { Rgb, Grey, Indexed, Grey16, Float32 };

// A palette's colour: R, G, B.
using TPaletteColor = std::array<std::uint8_t, 3>;

// A PNG's palette holds no more colours than this.
inline constexpr std::size_t MaxPaletteColors = 256;

// What a PPM or PGM stores rows of Color as, whatever is asked: RGB for a
// PPM, grey for a PGM, of 8 or 16 bits as the rows are; none for a PNG or an
// OpenEXR file, which store what is asked and are compressed. Grey16 with a
// PPM, and Float32 with either, throw std::invalid_argument.
std::optional<TImageColor> StoredColor(TImageFormat Format, TImageColor Color);

// What a PNG's compression trades: time for bytes.
enum class TCompression { Fast, Default, Best };

struct TEncoderSettings {
    TImageColor Color = TImageColor::Rgb;
    TCompression Compression = TCompression::Default;
    // Threads that compress a PNG at most; its bytes are the same for any
    // count.
    int Threads = 1;
    // For Indexed, every colour of the image, at most MaxPaletteColors, in
    // the order of their indices; pixels of neighbouring indices filter
    // best when they look alike.
    std::vector<TPaletteColor> Palette{};
    // The render's threads that compress a PNG; without, the thread that
    // hands it its rows.
    TThreadPool *Pool = nullptr;
};

// The bytes of one row of Width pixels handed to WriteRows: 3 a pixel for
// Rgb, Grey and Indexed, 2 for Grey16, 4 for Float32, with no padding.
std::size_t RowBytes(TImageColor Color, int Width);

// Writes an image to a file as its rows come.
class TImageEncoder {
public:
    virtual ~TImageEncoder() = default;

    // Rows: whole rows, top to bottom, each RowBytes(Color, Width) bytes.
    // An encoder that stores 8-bit grey takes each pixel's R as its grey
    // level.
    virtual void WriteRows(std::span<const std::uint8_t> Rows) = 0;

    // Writes what the format puts after the last row.
    virtual void Finish() = 0;
};

// Why this build cannot write Format, for a message; empty where it can.
// OpenEXR is left out of some builds.
std::string MissingEncoder(TImageFormat Format);

// Starts an image of Width x Height pixels in Output: writes the header.
// Rows that Format cannot hold (Grey16 in a PPM, Float32 in anything but an
// OpenEXR file, or anything else in one) throw std::invalid_argument; a
// format that MissingEncoder names throws std::runtime_error.
std::unique_ptr<TImageEncoder> StartImage(TImageFormat Format, TOutputFile &Output, int Width, int Height,
    const TEncoderSettings &Settings = {});

// The memory that an encoder of a Width x Height image holds at most; throws
// as StartImage does.
std::uint64_t EncoderMemoryBytes(TImageFormat Format, int Width, int Height, const TEncoderSettings &Settings);
