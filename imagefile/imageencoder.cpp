#include "imagefile/imageencoder.h"

#include "imagefile/pngencoder.h"
#include "imagefile/pnmencoder.h"

#include <stdexcept>

std::optional<TImageColor> StoredColor(TImageFormat Format, TImageColor Color)
{
    // A PNM file's format decides between RGB and grey, the rows between 8
    // and 16 bits.
    const bool Wide = Color == TImageColor::Grey16;
    switch (Format) {
    case TImageFormat::Png:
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

std::size_t RowBytes(TImageColor Color, int Width)
{
    return static_cast<std::size_t>(Width) * (Color == TImageColor::Grey16 ? 2 : 3);
}

std::unique_ptr<TImageEncoder> StartImage(TImageFormat Format, TOutputFile &Output, int Width, int Height,
    const TEncoderSettings &Settings)
{
    if (const std::optional<TImageColor> Stored = StoredColor(Format, Settings.Color))
        return std::make_unique<TPnmEncoder>(Output, Width, Height, *Stored);
    return std::make_unique<TPngEncoder>(Output, Width, Height, Settings);
}

std::uint64_t EncoderMemoryBytes(TImageFormat Format, int Width, int Height, const TEncoderSettings &Settings)
{
    if (Format == TImageFormat::Png)
        return TPngEncoder::MemoryBytes(Width, Height, Settings);
    // A PPM keeps no row, but is counted as an 8-bit PGM: a little high, as
    // the memory checks have it.
    const TImageColor Color = *StoredColor(Format, Settings.Color);
    return TPnmEncoder::MemoryBytes(Width, Color == TImageColor::Rgb ? TImageColor::Grey : Color);
}
