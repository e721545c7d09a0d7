#include "tests/support/secondpngreader.h"

#include "tests/support/tempdir.h"

#include <spng.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using TContext = std::unique_ptr<spng_ctx, void (*)(spng_ctx *)>;

void Check(int Code, const std::filesystem::path &Path)
{
    if (Code != 0)
        throw std::runtime_error("libspng cannot decode " + Path.string() + ": " + spng_strerror(Code));
}

struct TDecoded {
    spng_ihdr Header{};
    std::vector<std::uint8_t> Samples;
};

// The file's samples in Format; the file is read whole, as the tests' files
// are small.
TDecoded Decode(const std::filesystem::path &Path, int Format)
{
    const std::string File = ReadWholeFile(Path);
    const TContext Context(spng_ctx_new(0), &spng_ctx_free);
    if (!Context)
        throw std::bad_alloc();
    Check(spng_set_png_buffer(Context.get(), File.data(), File.size()), Path);
    TDecoded Decoded;
    Check(spng_get_ihdr(Context.get(), &Decoded.Header), Path);
    std::size_t Bytes = 0;
    Check(spng_decoded_image_size(Context.get(), Format, &Bytes), Path);
    Decoded.Samples.resize(Bytes);
    Check(spng_decode_image(Context.get(), Decoded.Samples.data(), Bytes, Format, 0), Path);
    return Decoded;
}

} // namespace

TPngFile ReadPngWithSecondDecoder(const std::filesystem::path &Path)
{
    TDecoded Decoded = Decode(Path, SPNG_FMT_RGB8);
    if (Decoded.Header.bit_depth != 8)
        throw std::runtime_error("not a PNG of 8-bit samples: " + Path.string());
    TPngFile Result;
    switch (Decoded.Header.color_type) {
    case SPNG_COLOR_TYPE_GRAYSCALE:
        Result.Stored = TPngSamples::Grey;
        break;
    case SPNG_COLOR_TYPE_TRUECOLOR:
        Result.Stored = TPngSamples::Rgb;
        break;
    case SPNG_COLOR_TYPE_INDEXED:
        Result.Stored = TPngSamples::Indexed;
        break;
    default:
        break;
    }
    Result.Image = {static_cast<int>(Decoded.Header.width), static_cast<int>(Decoded.Header.height), std::move(Decoded.Samples)};
    return Result;
}

TGrey16Image ReadPng16WithSecondDecoder(const std::filesystem::path &Path)
{
    // SPNG_FMT_PNG: the samples as stored, in the host's byte order.
    const TDecoded Decoded = Decode(Path, SPNG_FMT_PNG);
    if (Decoded.Header.bit_depth != 16 || Decoded.Header.color_type != SPNG_COLOR_TYPE_GRAYSCALE)
        throw std::runtime_error("not a PNG of 16-bit grey: " + Path.string());
    TGrey16Image Image{static_cast<int>(Decoded.Header.width), static_cast<int>(Decoded.Header.height),
        std::vector<std::uint16_t>(Decoded.Samples.size() / 2)};
    std::memcpy(Image.Samples.data(), Decoded.Samples.data(), Decoded.Samples.size());
    return Image;
}
