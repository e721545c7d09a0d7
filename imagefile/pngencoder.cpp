#include "imagefile/pngencoder.h"

#include "imagefile/outputfile.h"

#include <csetjmp>
#include <cstdio>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

TPngEncoder::TPngEncoder(TOutputFile &Output, int Width, int Height)
    : FOutput(Output), FRowBytes(static_cast<std::size_t>(Width) * 3)
{
    FWrite.Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, OnError, nullptr);
    if (FWrite.Png)
        FWrite.Info = png_create_info_struct(FWrite.Png);
    if (!FWrite.Info)
        throw std::bad_alloc();
    if (setjmp(png_jmpbuf(FWrite.Png)))
        Rethrow();
    png_set_write_fn(FWrite.Png, this, OnWrite, OnFlush);
    // libpng refuses sides over a million pixels unless told otherwise; the
    // format itself allows 2^31 - 1.
    constexpr png_uint_32 FormatLimit = std::numeric_limits<std::int32_t>::max();
    png_set_user_limits(FWrite.Png, FormatLimit, FormatLimit);
    png_set_IHDR(FWrite.Png, FWrite.Info, static_cast<png_uint_32>(Width), static_cast<png_uint_32>(Height), 8,
        PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // One thread encodes while the others render, so the encoder bounds the
    // speed of a large render: zlib level 3 with the Up filter alone takes
    // about half the time of libpng's defaults, for a fifth more bytes.
    png_set_compression_level(FWrite.Png, 3);
    png_set_filter(FWrite.Png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(FWrite.Png, FWrite.Info);
}

void TPngEncoder::WriteRows(std::span<const std::uint8_t> Rows)
{
    if (setjmp(png_jmpbuf(FWrite.Png)))
        Rethrow();
    for (std::size_t Offset = 0; Offset < Rows.size(); Offset += FRowBytes)
        png_write_row(FWrite.Png, Rows.data() + Offset);
}

void TPngEncoder::Finish()
{
    if (setjmp(png_jmpbuf(FWrite.Png)))
        Rethrow();
    png_write_end(FWrite.Png, nullptr);
}

void TPngEncoder::OnError(png_structp Png, png_const_charp Message)
{
    auto &Self = *static_cast<TPngEncoder *>(png_get_error_ptr(Png));
    std::snprintf(Self.FLibpngMessage.data(), Self.FLibpngMessage.size(), "%s", Message);
    png_longjmp(Png, 1);
}

void TPngEncoder::OnWrite(png_structp Png, png_bytep Data, std::size_t Length)
{
    auto &Self = *static_cast<TPngEncoder *>(png_get_io_ptr(Png));
    try {
        Self.FOutput.Write({Data, Length});
        return;
    } catch (...) {
        Self.FOutputFailure = std::current_exception();
    }
    // Outside the handler: the long jump must not skip the end of the catch.
    png_error(Png, "the output failed");
}

void TPngEncoder::OnFlush(png_structp)
{
    // The output is flushed once, when it is committed.
}

void TPngEncoder::Rethrow() const
{
    if (FOutputFailure)
        std::rethrow_exception(FOutputFailure);
    throw std::runtime_error(std::string("PNG encoding failed: ") + FLibpngMessage.data());
}
