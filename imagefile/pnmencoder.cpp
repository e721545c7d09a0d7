#include "imagefile/pnmencoder.h"

#include "imagefile/outputfile.h"

#include <string>

TPnmEncoder::TPnmEncoder(TOutputFile &Output, int Width, int Height, TImageColor Color)
    : FOutput(Output), FRgbRowBytes(static_cast<std::size_t>(Width) * 3)
{
    if (Color == TImageColor::Grey)
        FGreyRow.resize(static_cast<std::size_t>(Width));
    // Built by appending: GCC 12 warns falsely on "literal" + std::string.
    const std::string Header = std::string(Color == TImageColor::Grey ? "P5\n" : "P6\n")
                                   .append(std::to_string(Width))
                                   .append(" ")
                                   .append(std::to_string(Height))
                                   .append("\n255\n");
    FOutput.Write({reinterpret_cast<const std::uint8_t *>(Header.data()), Header.size()});
}

void TPnmEncoder::WriteRows(std::span<const std::uint8_t> Rows)
{
    if (FGreyRow.empty()) {
        FOutput.Write(Rows);
        return;
    }
    for (std::size_t Offset = 0; Offset < Rows.size(); Offset += FRgbRowBytes) {
        const std::uint8_t *Rgb = Rows.data() + Offset;
        for (std::size_t Pixel = 0; Pixel < FGreyRow.size(); ++Pixel)
            FGreyRow[Pixel] = Rgb[3 * Pixel];
        FOutput.Write(FGreyRow);
    }
}
