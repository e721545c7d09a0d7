#pragma once

#include "imagefile/imageencoder.h"

#include <cstdint>
#include <span>
#include <vector>

// An image kept in memory rather than written to a file, for whoever shows
// it: the rows as they come, of R, G, B bytes or of one byte a pixel. Rows
// of any other format throw std::invalid_argument.
class TMemoryImage final : public TImageEncoder {
public:
    TMemoryImage(TRowFormat Rows, int Width, int Height);

    void WriteRows(std::span<const std::uint8_t> Rows) override;
    // Nothing comes after the last row in memory.
    void Finish() override {}

    // The samples, row after row from the top, without padding, handed over.
    std::vector<std::uint8_t> TakeSamples() { return std::move(FSamples); }

private:
    std::vector<std::uint8_t> FSamples;
};
