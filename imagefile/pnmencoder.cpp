#include "imagefile/pnmencoder.h"

#include "imagefile/bigendian.h"
#include "imagefile/outputfile.h"

#include <string>

namespace {

std::size_t StoredRowBytes(int Width, TImageColor Color)
{
    switch (Color) {
    case TImageColor::Grey:
        return static_cast<std::size_t>(Width);
    case TImageColor::Grey16:
        return static_cast<std::size_t>(Width) * 2;
    case TImageColor::Rgb:
    case TImageColor::Float32: // refused by StartImage
    case TImageColor::Indexed:
        break;
    }
    return 0;
}

} // namespace

TPnmEncoder::TPnmEncoder(TOutputFile &Output, int Width, int Height, TImageColor Color, TRowFormat Rows)
    : FOutput(Output), FColor(Color), FRows(Rows), FRowBytes(RowBytes(Rows, Width)), FStoredRow(StoredRowBytes(Width, Color))
{
    // Built by appending: GCC 12 warns falsely on "literal" + std::string.
    const std::string Header = std::string(Color == TImageColor::Rgb ? "P6\n" : "P5\n")
                                   .append(std::to_string(Width))
                                   .append(" ")
                                   .append(std::to_string(Height))
                                   .append(Color == TImageColor::Grey16 ? "\n65535\n" : "\n255\n");
    FOutput.Write({reinterpret_cast<const std::uint8_t *>(Header.data()), Header.size()});
}

void TPnmEncoder::WriteRows(std::span<const std::uint8_t> Rows)
{
    // A PPM's rows and a PGM's of one byte a pixel are stored as they come.
    if (FColor == TImageColor::Rgb || FRows == GreyRows) {
        FOutput.Write(Rows);
        return;
    }
    for (std::size_t Offset = 0; Offset < Rows.size(); Offset += FRowBytes) {
        const std::span<const std::uint8_t> Row = Rows.subspan(Offset, FRowBytes);
        if (FColor == TImageColor::Grey16)
            StoreBigEndian16(Row, FStoredRow.data());
        else
            // A grey level is the pixel's R, its G and B being alike.
            for (std::size_t Pixel = 0; Pixel < FStoredRow.size(); ++Pixel)
                FStoredRow[Pixel] = Row[3 * Pixel];
        FOutput.Write(FStoredRow);
    }
}

std::uint64_t TPnmEncoder::MemoryBytes(int Width, TImageColor Color)
{
    return StoredRowBytes(Width, Color);
}
