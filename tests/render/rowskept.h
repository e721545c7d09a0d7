#pragma once

#include "imagefile/imageencoder.h"

#include <cstdint>
#include <span>
#include <vector>

// An encoder that keeps the rows it is handed, for the map writers' tests.
class TRowsKept final : public TImageEncoder {
public:
    void WriteRows(std::span<const std::uint8_t> Rows) override { Bytes.insert(Bytes.end(), Rows.begin(), Rows.end()); }
    void Finish() override {}

    std::vector<std::uint8_t> Bytes;
};
