#pragma once

#include "imagefile/imageencoder.h"

#include <cstddef>
#include <vector>

// Binary PPM (P6) or PGM (P5) with 8-bit samples: a text header, then the
// raw rows.
class TPnmEncoder final : public TImageEncoder {
public:
    TPnmEncoder(TOutputFile &Output, int Width, int Height, TImageColor Color);

    void WriteRows(std::span<const std::uint8_t> Rows) override;
    void Finish() override {}

private:
    TOutputFile &FOutput;
    std::size_t FRgbRowBytes;
    std::vector<std::uint8_t> FGreyRow; // empty for PPM
};
