#pragma once

#include "imagefile/imageencoder.h"
#include "render/exactheight.h"

#include <cstdint>
#include <span>
#include <vector>

// The height map: each pixel's height h as a 16-bit sample, h x 65535
// rounded to nearest, ties to even, or (Float32) as the float nearest h,
// ties to even. The heights it is handed are within TTileEngine::HeightError
// of the exact ones, and 0 and 1 are exact; a sample that close to a tie
// that they could round it either way is made from the exact height.
class THeightMapWriter {
public:
    // Color: Grey16 or Float32, as the encoder takes them.
    THeightMapWriter(TImageEncoder &Encoder, std::int64_t Width, TExactHeight Exact, TImageColor Color = TImageColor::Grey16);

    // Rows of heights, Width each, top to bottom from image row FirstRow.
    void WriteRows(std::span<const double> Heights, std::int64_t FirstRow);

    static std::uint64_t MemoryBytes(std::int64_t Width, TImageColor Color = TImageColor::Grey16);

    // The samples of an exact height.
    static std::uint16_t Sample(double Height);
    static float FloatSample(double Height);

private:
    // Row Row of Heights into FSamples or FFloatSamples.
    void MakeSamples(std::span<const double> Heights, std::int64_t Row);
    void MakeFloatSamples(std::span<const double> Heights, std::int64_t Row);

    TImageEncoder &FEncoder;
    std::int64_t FWidth;
    TExactHeight FExact;
    std::vector<std::uint16_t> FSamples;
    std::vector<float> FFloatSamples;
};
