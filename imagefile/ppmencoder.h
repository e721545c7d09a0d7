#pragma once

#include "imagefile/imageencoder.h"

// Binary PPM (P6) with 8-bit channels: a text header, then the raw rows.
class TPpmEncoder final : public TImageEncoder {
public:
    TPpmEncoder(TOutputFile &Output, int Width, int Height);

    void WriteRows(std::span<const std::uint8_t> Rows) override;
    void Finish() override {}

private:
    TOutputFile &FOutput;
};
