#pragma once

#include "imagefile/imageencoder.h"
#include "imagefile/parallelzlibstream.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// PNG of 8-bit grey or RGB samples or of 16-bit grey ones, not interlaced,
// written as the rows come: every row Up-filtered (a pavement's rows repeat
// the row above but at the grooves and tile edges), the filtered rows
// compressed on several threads into one zlib stream, each compressed piece
// an IDAT chunk.
class TPngEncoder final : public TImageEncoder {
public:
    TPngEncoder(TOutputFile &Output, int Width, int Height, const TEncoderSettings &Settings);

    void WriteRows(std::span<const std::uint8_t> Rows) override;
    void Finish() override;

    static std::uint64_t MemoryBytes(int Width, int Height, const TEncoderSettings &Settings);

private:
    void WriteChunk(std::string_view Type, std::span<const std::uint8_t> Data);

    TOutputFile &FOutput;
    std::size_t FRowBytes; // a row as WriteRows takes it
    TImageColor FColor;
    std::vector<std::uint8_t> FAbove;    // the last row's samples, zeros before the first
    std::vector<std::uint8_t> FFiltered; // the filter type, then the filtered samples
    TParallelZlibStream FStream;         // last: it writes through the members above
};
