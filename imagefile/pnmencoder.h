#pragma once

#include "imagefile/imageencoder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Binary PPM (P6) of 8-bit samples or PGM (P5) of 8- or 16-bit ones: a text
// header, then the raw rows, 16-bit samples big-endian as Netpbm has them.
class TPnmEncoder final : public TImageEncoder {
public:
    // Color: Rgb makes a PPM, Grey or Grey16 a PGM, of Rows as HoldsRows
    // allows.
    TPnmEncoder(TOutputFile &Output, int Width, int Height, TImageColor Color, TRowFormat Rows);

    void WriteRows(std::span<const std::uint8_t> Rows) override;
    void Finish() override {}

    static std::uint64_t MemoryBytes(int Width, TImageColor Color);

private:
    TOutputFile &FOutput;
    TImageColor FColor;
    TRowFormat FRows;
    std::size_t FRowBytes;                // a row as WriteRows takes it
    std::vector<std::uint8_t> FStoredRow; // a PGM's row, where it is not the row as it comes
};
