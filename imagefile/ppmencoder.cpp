/*
 * Writes a binary PPM. The constructor emits the P6 header with width, height and a maximum of
 * 255.
 */
#include "imagefile/ppmencoder.h"

#include "imagefile/outputfile.h"

#include <string>

TPpmEncoder::TPpmEncoder(TOutputFile &Output, int Width, int Height) : FOutput(Output)
{
    const std::string Header = "P6\n" + std::to_string(Width) + " " + std::to_string(Height) + "\n255\n";
    FOutput.Write({reinterpret_cast<const std::uint8_t *>(Header.data()), Header.size()});
}

void TPpmEncoder::WriteRows(std::span<const std::uint8_t> Rows)
{
    // Rows pass through unchanged.
    FOutput.Write(Rows);
}
