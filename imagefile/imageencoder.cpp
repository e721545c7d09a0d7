#include "imagefile/imageencoder.h"

#include "imagefile/pngencoder.h"
#include "imagefile/pnmencoder.h"

std::unique_ptr<TImageEncoder> StartImage(TImageFormat Format, TOutputFile &Output, int Width, int Height,
    const TEncoderSettings &Settings)
{
    switch (Format) {
    case TImageFormat::Png:
        return std::make_unique<TPngEncoder>(Output, Width, Height, Settings);
    case TImageFormat::Ppm:
        break;
    case TImageFormat::Pgm:
        return std::make_unique<TPnmEncoder>(Output, Width, Height, TImageColor::Grey);
    }
    return std::make_unique<TPnmEncoder>(Output, Width, Height, TImageColor::Rgb);
}

std::uint64_t EncoderMemoryBytes(TImageFormat Format, int Width, int Height, const TEncoderSettings &Settings)
{
    if (Format == TImageFormat::Png)
        return TPngEncoder::MemoryBytes(Width, Height, Settings);
    return static_cast<std::uint64_t>(Width); // a PGM's grey row
}
