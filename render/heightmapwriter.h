#pragma once

#include "imagefile/imageencoder.h"
#include "render/exactheight.h"
#include "render/mapwriter.h"

#include <cstdint>
#include <span>
#include <vector>

// The height map: each pixel's height h as a 16-bit sample, h x 65535
// rounded to nearest, ties to even, or (Float32) as the float nearest h,
// ties to even. The heights it is handed are within TTileEngine::HeightError
// of the exact ones, and 0 and 1 are exact; a sample that close to a tie
// that they could round it either way is made from the exact height.
class THeightMapWriter final : public TMapWriter {
public:
    // Color: Grey16 or Float32, as the encoder takes them.
    THeightMapWriter(TImageEncoder &Encoder, std::int64_t Width, TExactHeight Exact, TImageColor Color = TImageColor::Grey16);

    void WriteRows(const TBand &Band) override;
    void Finish() override {}

    static std::uint64_t MemoryBytes(std::int64_t Width, TImageColor Color = TImageColor::Grey16);

    // The sample of an exact height, and that of a height of 1.
    static std::uint16_t Sample(double Height);
    static constexpr std::uint16_t MaxSample = 65535;

    // The samples of Heights, the run of image row Y from pixel FirstX on,
    // each within TTileEngine::HeightError of the exact one; a sample near a
    // tie is made from Exact.
    static void WriteSamples(std::span<const double> Heights, std::int64_t FirstX, std::int64_t Y, const TExactHeight &Exact,
        std::uint16_t *Samples);
    // The float nearest an exact height, ties to even.
    static float FloatSample(double Height);

private:
    // Row Row of Heights into FFloatSamples.
    void MakeFloatSamples(std::span<const double> Heights, std::int64_t Row);

    TImageEncoder &FEncoder;
    std::int64_t FWidth;
    TExactHeight FExact;
    std::vector<std::uint16_t> FSamples;
    std::vector<float> FFloatSamples;
};
