#pragma once

#include "imagefile/imageencoder.h"
#include "render/exactheight.h"
#include "render/mapwriter.h"

#include <cstdint>
#include <span>
#include <vector>

// The roughness map as 8-bit grey: the tiles' surface at a roughness R,
// rising to 1 in the groove and the joints as the height h falls: r = R +
// (1 - R)(1 - h), stored as round(255 r), ties to even, in double in that
// order, from the exact height. The heights it is handed are within
// TTileEngine::HeightError of the exact ones; a sample that close to a tie
// that they could round it either way is made from the exact height.
class TRoughnessMapWriter final : public TMapWriter {
public:
    TRoughnessMapWriter(TImageEncoder &Encoder, std::int64_t Width, double Roughness, TExactHeight Exact);

    void WriteRows(const TBand &Band) override;
    void Finish() override {}

    static std::uint64_t MemoryBytes(std::int64_t Width);

private:
    // 255 r of a height.
    double Scaled(double Height) const;

    TImageEncoder &FEncoder;
    std::int64_t FWidth;
    double FRoughness;
    TExactHeight FExact;
    std::vector<std::uint8_t> FSamples; // a row
};
