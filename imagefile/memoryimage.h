#pragma once

#include "imagefile/imageencoder.h"

#include <cstdint>
#include <span>
#include <vector>

// An image kept in memory rather than written to a file, for whoever shows
// it: the rows as an encoder takes them, kept as 8-bit samples, R, G, B a
// pixel for Rgb, and for Grey one a pixel, the pixel's R, as an encoder
// that stores 8-bit grey takes it. Any other colour throws
// std::invalid_argument.
class TMemoryImage final : public TImageEncoder {
public:
    TMemoryImage(TImageColor Color, int Width, int Height);

    void WriteRows(std::span<const std::uint8_t> Rows) override;
    // Nothing comes after the last row in memory.
    void Finish() override {}

    // The samples, row after row from the top, without padding, handed over.
    std::vector<std::uint8_t> TakeSamples() { return std::move(FSamples); }

private:
    TImageColor FColor;
    std::vector<std::uint8_t> FSamples;
};
