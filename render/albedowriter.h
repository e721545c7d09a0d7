#pragma once

#include "imagefile/imageencoder.h"
#include "render/mapwriter.h"

// The albedo: the pixels' R, G, B bytes, straight to the encoder.
class TAlbedoWriter final : public TMapWriter {
public:
    explicit TAlbedoWriter(TImageEncoder &Encoder) : FEncoder(Encoder) {}

    void WriteRows(const TBand &Band) override;
    void Finish() override {}

private:
    TImageEncoder &FEncoder;
};
