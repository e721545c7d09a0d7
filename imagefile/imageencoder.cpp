#include "imagefile/imageencoder.h"

#include "imagefile/outputfile.h"
#include "imagefile/pngencoder.h"
#include "imagefile/pnmencoder.h"
#include "imagefile/exrencoder.h"

#include <stdexcept>

namespace {

// Float samples go to an OpenEXR file, and nothing else does.
void CheckFloatRows(TImageFormat Format, TImageColor Color)
{
    if ((Format == TImageFormat::Exr) != (Color == TImageColor::Float32))
        throw std::invalid_argument(Format == TImageFormat::Exr ? "an OpenEXR file here holds float samples only"
                                                                : "only an OpenEXR file holds float samples");
}

// The rows must be what the file can store as asked.
void CheckRows(TImageFormat Format, const TEncoderSettings &Settings)
{
    CheckFloatRows(Format, Settings.Color);
    if (!HoldsRows(Format, Settings.Color, RowsOf(Settings)))
        throw std::invalid_argument("the rows handed in cannot be stored as asked");
}

} // namespace

std::optional<TImageColor> StoredColor(TImageFormat Format, TImageColor Color)
{
    // A PNM file's format decides between RGB and grey, the rows between 8
    // and 16 bits.
    const bool Wide = Color == TImageColor::Grey16;
    CheckFloatRows(Format, Color);
    switch (Format) {
    case TImageFormat::Png:
    case TImageFormat::Exr:
        break;
    case TImageFormat::Ppm:
        if (Wide)
            throw std::invalid_argument("a PPM file cannot hold 16-bit grey samples");
        return TImageColor::Rgb;
    case TImageFormat::Pgm:
        return Wide ? TImageColor::Grey16 : TImageColor::Grey;
    }
    return std::nullopt;
}

std::size_t RowBytes(TRowFormat Rows, int Width)
{
    const std::size_t SampleBytes = Rows.Sample == TSampleType::Float32 ? 4 : Rows.Sample == TSampleType::UInt16 ? 2 : 1;
    return static_cast<std::size_t>(Width) * static_cast<std::size_t>(Rows.Channels) * SampleBytes;
}

bool HoldsRows(TImageFormat Format, TImageColor Color, TRowFormat Rows)
{
    switch (Format) {
    case TImageFormat::Exr:
        return Color == TImageColor::Float32 && Rows == FloatRows;
    case TImageFormat::Ppm:
        return Color != TImageColor::Grey16 && Color != TImageColor::Float32 && Rows == RgbRows;
    case TImageFormat::Pgm:
        // A PGM stores grey of the rows' depth, whatever Color asks.
        if (Color != TImageColor::Grey16 && Color != TImageColor::Float32)
            Color = TImageColor::Grey;
        break;
    case TImageFormat::Png:
        break;
    }
    switch (Color) {
    case TImageColor::Rgb:
    case TImageColor::Indexed:
        return Rows == RgbRows;
    case TImageColor::Grey:
        return Rows == RgbRows || Rows == GreyRows;
    case TImageColor::Grey16:
        return Rows == Grey16Rows;
    case TImageColor::Float32:
        break;
    }
    return false;
}

TRowFormat ImpliedRows(TImageColor Color)
{
    return Color == TImageColor::Grey16 ? Grey16Rows : Color == TImageColor::Float32 ? FloatRows : RgbRows;
}

TRowFormat RowsOf(const TEncoderSettings &Settings)
{
    return Settings.Rows.value_or(ImpliedRows(Settings.Color));
}

std::unique_ptr<TImageEncoder> StartImage(TImageFormat Format, TOutputFile &Output, int Width, int Height,
    const TEncoderSettings &Settings)
{
    CheckRows(Format, Settings);
    if (Format == TImageFormat::Exr)
        return std::make_unique<TExrEncoder>(Output, Width, Height, Settings.Pool, Settings.Threads, Settings.Stop);
    if (const std::optional<TImageColor> Stored = StoredColor(Format, Settings.Color))
        return std::make_unique<TPnmEncoder>(Output, Width, Height, *Stored, RowsOf(Settings));
    return std::make_unique<TPngEncoder>(Output, Width, Height, Settings);
}

std::uint64_t EncoderMemoryBytes(TImageFormat Format, int Width, int Height, const TEncoderSettings &Settings)
{
    CheckRows(Format, Settings);
    if (Format == TImageFormat::Exr)
        return TExrEncoder::MemoryBytes(Width, Height, Settings.Threads);
    if (Format == TImageFormat::Png)
        return TPngEncoder::MemoryBytes(Width, Height, Settings);
    // A PPM keeps no row, but is counted as an 8-bit PGM: a little high, as
    // the memory checks have it.
    const TImageColor Color = *StoredColor(Format, Settings.Color);
    return TPnmEncoder::MemoryBytes(Width, Color == TImageColor::Rgb ? TImageColor::Grey : Color);
}
