#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

class TOutputFile;
class TThreadPool;

enum class TImageFormat { Png, Ppm, Pgm, Exr };

// What a file stores: 8-bit R, G, B (Rgb); 8-bit grey (Grey); a palette's
// index (Indexed, the colours in the settings' palette, a pixel not in it a
// programming error, std::logic_error); 16-bit grey (Grey16); 32-bit floats
// (Float32, which only an OpenEXR file holds, and it nothing else). The PNM
// formats decide for themselves: PPM is RGB, PGM grey.
enum class TImageColor { Rgb, Grey, Indexed, Grey16, Float32 };

// The samples of the rows handed to an encoder, apart from what the file
// stores: a pixel is Channels samples (1, or 3 for R, G, B) of Sample, each
// in the host's byte order, with no padding.
enum class TSampleType { UInt8, UInt16, Float32 };

struct TRowFormat {
    int Channels = 3;
    TSampleType Sample = TSampleType::UInt8;

    friend bool operator==(const TRowFormat &, const TRowFormat &) = default;
};

inline constexpr TRowFormat RgbRows{3, TSampleType::UInt8};
inline constexpr TRowFormat GreyRows{1, TSampleType::UInt8};
inline constexpr TRowFormat Grey16Rows{1, TSampleType::UInt16};
inline constexpr TRowFormat FloatRows{1, TSampleType::Float32};

// The bytes of one row of Width pixels of Rows.
std::size_t RowBytes(TRowFormat Rows, int Width);

// Whether a file of Format can store rows of Rows as Color: R, G, B bytes
// as RGB, as a palette's indices or, their channels alike, as 8-bit grey;
// one byte a pixel as 8-bit grey, one 16-bit sample as 16-bit grey; floats
// in an OpenEXR file alone. A PPM or a PGM stores what its format holds,
// whatever Color asks (StoredColor): a PPM R, G, B bytes only.
bool HoldsRows(TImageFormat Format, TImageColor Color, TRowFormat Rows);

// A palette's colour: R, G, B.
using TPaletteColor = std::array<std::uint8_t, 3>;

// A PNG's palette holds no more colours than this.
inline constexpr std::size_t MaxPaletteColors = 256;

// What a PPM or PGM stores Color as, whatever is asked: RGB for a PPM, grey
// for a PGM, of 8 or 16 bits as Color is; none for a PNG or an OpenEXR file,
// which store what is asked and are compressed. Grey16 with a PPM, and
// Float32 with either, throw std::invalid_argument.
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
    // The rows that WriteRows takes; none for those Color takes unless
    // told (ImpliedRows).
    std::optional<TRowFormat> Rows{};
    // The render's threads that compress a PNG; without, the thread that
    // hands it its rows.
    TThreadPool *Pool = nullptr;
    // Once asked for, an OpenEXR file's encoder stops within a fraction of a
    // second, its file left unfinished for the caller, who asked, to throw
    // away.
    std::stop_token Stop{};
};

// The rows an encoder of Color takes unless told: R, G, B bytes for the
// 8-bit colours, one sample a pixel for Grey16 and Float32.
TRowFormat ImpliedRows(TImageColor Color);
TRowFormat RowsOf(const TEncoderSettings &Settings);

// Writes an image to a file as its rows come.
class TImageEncoder {
public:
    virtual ~TImageEncoder() = default;

    // Rows: whole rows, top to bottom, each RowBytes(RowsOf(Settings),
    // Width) bytes. An encoder that stores 8-bit grey from R, G, B rows
    // takes each pixel's R as its grey level.
    virtual void WriteRows(std::span<const std::uint8_t> Rows) = 0;

    // Writes what the format puts after the last row.
    virtual void Finish() = 0;
};

// Starts an image of Width x Height pixels in Output: writes the header.
// Rows that Format cannot hold as asked (HoldsRows) throw
// std::invalid_argument.
std::unique_ptr<TImageEncoder> StartImage(TImageFormat Format, TOutputFile &Output, int Width, int Height,
    const TEncoderSettings &Settings = {});

// The memory that an encoder of a Width x Height image holds at most; throws
// as StartImage does.
std::uint64_t EncoderMemoryBytes(TImageFormat Format, int Width, int Height, const TEncoderSettings &Settings);
