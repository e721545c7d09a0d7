#include "imagefile/imageencoder.h"

#include "imagefile/pngencoder.h"
#include "imagefile/ppmencoder.h"

std::unique_ptr<TImageEncoder> StartImage(TImageFormat Format, TOutputFile &Output, int Width, int Height)
{
    if (Format == TImageFormat::Png)
        return std::make_unique<TPngEncoder>(Output, Width, Height);
    return std::make_unique<TPpmEncoder>(Output, Width, Height);
}
