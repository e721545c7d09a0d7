#pragma once

#include "imagefile/imageencoder.h"
#include "imagefile/paletteindex.h"
#include "imagefile/parallelzlibstream.h"
#include "imagefile/pngrowfilter.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// PNG of 8-bit grey, RGB or palette samples or of 16-bit grey ones, not
// interlaced, written as the rows come: each row filtered as suits it, the
// filtered rows compressed on several threads into one zlib stream, each
// compressed piece an IDAT chunk.
class TPngEncoder final : public TImageEncoder {
public:
    // Indexed with a palette that TPaletteIndex refuses throws as it does.
    TPngEncoder(TOutputFile &Output, int Width, int Height, const TEncoderSettings &Settings);

    void WriteRows(std::span<const std::uint8_t> Rows) override;
    void Finish() override;

    static std::uint64_t MemoryBytes(int Width, int Height, const TEncoderSettings &Settings);

private:
    void WriteChunk(std::string_view Type, std::span<const std::uint8_t> Data);

    TOutputFile &FOutput;
    std::size_t FRowBytes; // a row as WriteRows takes it
    TImageColor FColor;
    TRowFormat FRows;
    std::optional<TPaletteIndex> FPalette; // for Indexed
    TPngRowFilter FFilter;
    TParallelZlibStream FStream; // last: it writes through the members above
};
