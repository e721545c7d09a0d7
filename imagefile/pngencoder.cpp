/*
 * Writes a PNG in one pass. The constructor emits the signature, IHDR and, for indexed colour
 * only, PLTE. WriteRows turns each incoming row into stored samples in the row filter's buffer,
 * filters it and appends it to the parallel zlib stream, whose callback writes each compressed
 * piece as an IDAT chunk. Finish ends the stream and then writes IEND.
 */
#include "imagefile/pngencoder.h"

#include "imagefile/bigendian.h"
#include "imagefile/outputfile.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace {

// How the file stores a pixel of each colour.
struct TStoredPixel {
    std::uint8_t BitDepth;
    std::uint8_t ColorType;
    std::size_t Bytes;
};

// Rgb, and any colour not listed above, is stored as 8-bit RGB of 3 bytes a pixel.
TStoredPixel StoredPixel(TImageColor Color)
{
    constexpr std::uint8_t GreyColorType = 0;
    constexpr std::uint8_t RgbColorType = 2;
    constexpr std::uint8_t PaletteColorType = 3;
    switch (Color) {
    case TImageColor::Grey:
        return {8, GreyColorType, 1};
    case TImageColor::Indexed:
        return {8, PaletteColorType, 1};
    case TImageColor::Grey16:
        return {16, GreyColorType, 2};
    case TImageColor::Rgb:
    case TImageColor::Float32: // refused by StartImage
        break;
    }
    return {8, RgbColorType, 3};
}

// A row's stored samples without the filter type byte: for example, 1000 Grey16 pixels give 2000
// bytes.
std::size_t SampleRowBytes(int Width, const TEncoderSettings &Settings)
{
    return static_cast<std::size_t>(Width) * StoredPixel(Settings.Color).Bytes;
}

// No more threads than the stream has pieces.
int CompressionThreads(int Width, int Height, const TEncoderSettings &Settings)
{
    // Each filtered row is one type byte plus its samples. For example, 1000 RGB pixels by 1000
    // rows make 3001 × 1000 = 3,001,000 bytes, which at 1 MiB pieces rounds up to 3 pieces, so 3
    // threads even when 8 are asked for.
    const std::uint64_t StreamBytes = std::uint64_t{SampleRowBytes(Width, Settings) + 1} * static_cast<std::uint64_t>(Height);
    const std::uint64_t Piece = PieceBytes(Settings.Compression);
    const std::uint64_t Pieces = (StreamBytes + Piece - 1) / Piece;
    // A Threads of zero or less still gives one thread, as does an image smaller than one piece.
    return static_cast<int>(std::clamp<std::uint64_t>(Pieces, 1, static_cast<std::uint64_t>(std::max(Settings.Threads, 1))));
}

} // namespace

TPngEncoder::TPngEncoder(TOutputFile &Output, int Width, int Height, const TEncoderSettings &Settings)
    : FOutput(Output),
      FRowBytes(RowBytes(RowsOf(Settings), Width)),
      FColor(Settings.Color),
      FRows(RowsOf(Settings)),
      FPalette(Settings.Color == TImageColor::Indexed ? std::optional<TPaletteIndex>(Settings.Palette) : std::nullopt),
      FFilter(SampleRowBytes(Width, Settings), StoredPixel(Settings.Color).Bytes, RowFiltering(Settings.Color, Settings.Compression)),
      FStream(Settings.Compression, Settings.Pool, CompressionThreads(Width, Height, Settings),
          [this](std::span<const std::uint8_t> Bytes) { WriteChunk("IDAT", Bytes); },
          RowFiltering(Settings.Color, Settings.Compression))
{
    constexpr std::array<std::uint8_t, 8> Signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    FOutput.Write(Signature);
    const TStoredPixel Pixel = StoredPixel(FColor);
    // Width and height go big-endian at offsets 0 and 4, then the bit depth and colour type.
    std::array<std::uint8_t, 13> Header{};
    const auto WidthBytes = BigEndian32(static_cast<std::uint32_t>(Width));
    std::copy(WidthBytes.begin(), WidthBytes.end(), Header.begin());
    const auto HeightBytes = BigEndian32(static_cast<std::uint32_t>(Height));
    std::copy(HeightBytes.begin(), HeightBytes.end(), Header.begin() + 4);
    Header[8] = Pixel.BitDepth;
    Header[9] = Pixel.ColorType;
    // Bytes 10 to 12 stay 0: deflate, the adaptive filter types, no interlace.
    WriteChunk("IHDR", Header);
    // The colours' bytes go one after another in the order of Settings.Palette, the order that the
    // stored indices refer to.
    if (FPalette) {
        std::vector<std::uint8_t> Colors;
        for (const TPaletteColor &Color : Settings.Palette)
            Colors.insert(Colors.end(), Color.begin(), Color.end());
        WriteChunk("PLTE", Colors);
    }
}

void TPngEncoder::WriteRows(std::span<const std::uint8_t> Rows)
{
    // Rows is taken as whole rows of FRowBytes each.
    for (std::size_t Offset = 0; Offset < Rows.size(); Offset += FRowBytes) {
        const std::span<std::uint8_t> Samples = FFilter.Row();
        const std::span<const std::uint8_t> Row = Rows.subspan(Offset, FRowBytes);
        switch (FColor) {
        case TImageColor::Rgb:
            std::copy(Row.begin(), Row.end(), Samples.begin());
            break;
        case TImageColor::Grey:
            // With GreyRows the row already has one byte a pixel and is copied as it is.
            if (FRows == GreyRows)
                std::copy(Row.begin(), Row.end(), Samples.begin());
            else
                // A grey sample is the pixel's R, its G and B being alike.
                for (std::size_t Pixel = 0; Pixel < Samples.size(); ++Pixel)
                    Samples[Pixel] = Row[3 * Pixel];
            break;
        case TImageColor::Indexed:
            FPalette->Write(Row, Samples.data());
            break;
        case TImageColor::Grey16:
            StoreBigEndian16(Row, Samples.data());
            break;
        case TImageColor::Float32: // refused by StartImage
            break;
        }
        // The filtered row is valid only until the next Filter call, so it is appended at once.
        FStream.Append(FFilter.Filter());
    }
}

void TPngEncoder::Finish()
{
    // The stream is finished first, so that its last IDAT chunks come before IEND.
    FStream.Finish();
    WriteChunk("IEND", {});
}

std::uint64_t TPngEncoder::MemoryBytes(int Width, int Height, const TEncoderSettings &Settings)
{
    // The palette's table counts only for Indexed, and the stream's share uses the same thread
    // count as the constructor.
    const std::uint64_t Palette = Settings.Color == TImageColor::Indexed ? TPaletteIndex::MemoryBytes : 0;
    return TPngRowFilter::MemoryBytes(SampleRowBytes(Width, Settings)) + Palette +
        TParallelZlibStream::MemoryBytes(Settings.Compression, CompressionThreads(Width, Height, Settings));
}

void TPngEncoder::WriteChunk(std::string_view Type, std::span<const std::uint8_t> Data)
{
    const std::span<const std::uint8_t> TypeBytes(reinterpret_cast<const std::uint8_t *>(Type.data()), Type.size());
    // The CRC starts from zlib's initial value and covers the type and data but not the length.
    unsigned long Crc = crc32_z(crc32(0, nullptr, 0), TypeBytes.data(), TypeBytes.size());
    FOutput.Write(BigEndian32(static_cast<std::uint32_t>(Data.size())));
    FOutput.Write(TypeBytes);
    // IEND's data is empty, and may have no address: zlib would take it for
    // a request of the initial value, fwrite for a fault.
    if (!Data.empty()) {
        Crc = crc32_z(Crc, Data.data(), Data.size());
        FOutput.Write(Data);
    }
    FOutput.Write(BigEndian32(static_cast<std::uint32_t>(Crc)));
}
