#include "imagefile/imageencoder.h"

#include "imagefile/pngencoder.h"
#include "imagefile/pnmencoder.h"

#include <stdexcept>

namespace {

// The rows that a PNM file takes: its format decides between RGB and grey,
// the settings between 8 and 16 bits.
TImageColor PnmColor(TImageFormat Format, const TEncoderSettings &Settings)
{
    const bool Wide = Settings.Color == TImageColor::Grey16;
    if (Format == TImageFormat::Pgm)
        return Wide ? TImageColor::Grey16 : TImageColor::Grey;
    if (Wide)
        throw std::invalid_argument("a PPM file cannot hold 16-bit grey samples");
    return TImageColor::Rgb;
}

} // namespace

std::size_t RowBytes(TImageColor Color, int Width)
{
    return static_cast<std::size_t>(Width) * (Color == TImageColor::Grey16 ? 2 : 3);
}

std::unique_ptr<TImageEncoder> StartImage(TImageFormat Format, TOutputFile &Output, int Width, int Height,
    const TEncoderSettings &Settings)
{
    switch (Format) {
    case TImageFormat::Png:
        return std::make_unique<TPngEncoder>(Output, Width, Height, Settings);
    case TImageFormat::Ppm:
    case TImageFormat::Pgm:
        break;
    }
    return std::make_unique<TPnmEncoder>(Output, Width, Height, PnmColor(Format, Settings));
}

std::uint64_t EncoderMemoryBytes(TImageFormat Format, int Width, int Height, const TEncoderSettings &Settings)
{
    if (Format == TImageFormat::Png)
        return TPngEncoder::MemoryBytes(Width, Height, Settings);
    // A PPM keeps no row, but is counted as an 8-bit PGM: a little high, as
    // the memory checks have it.
    const TImageColor Color = PnmColor(Format, Settings);
    return TPnmEncoder::MemoryBytes(Width, Color == TImageColor::Rgb ? TImageColor::Grey : Color);
}
