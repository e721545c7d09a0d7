#pragma once

#include "imagefile/imageencoder.h"
#include "render/exactheight.h"

#include <cstdint>
#include <span>
#include <vector>

// The height map: each pixel's height h as a 16-bit sample, h x 65535
// rounded to nearest, ties to even. The heights it is handed are within
// TTileEngine::HeightError of the exact ones; a sample that close to a tie
// that they could round it either way is made from the exact height.
class THeightMapWriter {
public:
    THeightMapWriter(TImageEncoder &Encoder, std::int64_t Width, TExactHeight Exact);

    // Rows of heights, Width each, top to bottom from image row FirstRow.
    void WriteRows(std::span<const double> Heights, std::int64_t FirstRow);

    static std::uint64_t MemoryBytes(std::int64_t Width);

    // The sample of an exact height, and that of a height of 1.
    static std::uint16_t Sample(double Height);
    static constexpr std::uint16_t MaxSample = 65535;

    // The samples of Heights, the run of image row Y from pixel FirstX on,
    // each within TTileEngine::HeightError of the exact one; a sample near a
    // tie is made from Exact.
    static void WriteSamples(std::span<const double> Heights, std::int64_t FirstX, std::int64_t Y, const TExactHeight &Exact,
        std::uint16_t *Samples);

private:
    TImageEncoder &FEncoder;
    std::int64_t FWidth;
    TExactHeight FExact;
    std::vector<std::uint16_t> FSamples;
};
