#include "tests/support/images.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

TPngFile ReadPng(const std::filesystem::path &Path)
{
    png_image Png{};
    Png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&Png, Path.c_str()))
        throw std::runtime_error("not a readable PNG: " + Path.string() + ": " + Png.message);
    TPngFile Result;
    Result.Stored = (Png.format & PNG_FORMAT_FLAG_COLORMAP) != 0 ? TPngSamples::Indexed
        : Png.format == PNG_FORMAT_GRAY                          ? TPngSamples::Grey
        : Png.format == PNG_FORMAT_RGB                           ? TPngSamples::Rgb
                                                                 : TPngSamples::Other;
    const bool Grey = Png.format == PNG_FORMAT_GRAY;
    Png.format = Grey ? PNG_FORMAT_GRAY : PNG_FORMAT_RGB;
    std::vector<std::uint8_t> Samples(PNG_IMAGE_SIZE(Png));
    if (!png_image_finish_read(&Png, nullptr, Samples.data(), 0, nullptr))
        throw std::runtime_error("cannot decode " + Path.string() + ": " + Png.message);
    const int Width = static_cast<int>(Png.width), Height = static_cast<int>(Png.height);
    Result.Image = Grey ? RgbOfGrey(Width, Height, Samples.data()) : TImage{Width, Height, std::move(Samples)};
    return Result;
}

namespace {

// Reads the rows of a PNG of 16-bit grey samples into Stored; false where
// libpng failed or the file is of another kind. libpng's failures jump back
// to the setjmp here, so what outlives the jump is the caller's.
bool ReadGrey16Rows(png_structp Png, png_infop Info, TGrey16Image &Image, std::vector<std::uint8_t> &Stored)
{
    if (setjmp(png_jmpbuf(Png)))
        return false;
    png_read_info(Png, Info);
    if (png_get_bit_depth(Png, Info) != 16 || png_get_color_type(Png, Info) != PNG_COLOR_TYPE_GRAY ||
        png_get_interlace_type(Png, Info) != PNG_INTERLACE_NONE)
        return false;
    Image.Width = static_cast<int>(png_get_image_width(Png, Info));
    Image.Height = static_cast<int>(png_get_image_height(Png, Info));
    const std::size_t RowBytes = png_get_rowbytes(Png, Info);
    Stored.resize(RowBytes * static_cast<std::size_t>(Image.Height));
    for (int Row = 0; Row < Image.Height; ++Row)
        png_read_row(Png, Stored.data() + RowBytes * static_cast<std::size_t>(Row), nullptr);
    png_read_end(Png, nullptr);
    return true;
}

} // namespace

TGrey16Image ReadPng16(const std::filesystem::path &Path)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> File(std::fopen(Path.c_str(), "rb"), &std::fclose);
    if (!File)
        throw std::runtime_error("cannot open " + Path.string());
    png_structp Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop Info = Png ? png_create_info_struct(Png) : nullptr;
    TGrey16Image Image;
    std::vector<std::uint8_t> Stored;
    bool Read = false;
    if (Info) {
        png_init_io(Png, File.get());
        Read = ReadGrey16Rows(Png, Info, Image, Stored);
    }
    png_destroy_read_struct(&Png, &Info, nullptr);
    if (!Read)
        throw std::runtime_error("not a readable PNG of 16-bit grey: " + Path.string());
    // PNG stores its samples big-endian.
    Image.Samples.resize(Stored.size() / 2);
    for (std::size_t Sample = 0; Sample < Image.Samples.size(); ++Sample)
        Image.Samples[Sample] = static_cast<std::uint16_t>(Stored[2 * Sample] << 8 | Stored[2 * Sample + 1]);
    return Image;
}
