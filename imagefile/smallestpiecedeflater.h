#pragma once

#include "imagefile/piecedeflater.h"

#include <memory>
#include <vector>

// Compresses each piece with every one of several deflaters and keeps the
// smallest result (the first of equals): which one wins depends on the
// piece's bytes alone, so the stream stays the same for any thread count.
class TSmallestPieceDeflater final : public TPieceDeflater {
public:
    explicit TSmallestPieceDeflater(std::vector<std::unique_ptr<TPieceDeflater>> Tries);

    void Deflate(std::span<const std::uint8_t> Dictionary, std::span<const std::uint8_t> Input,
        std::vector<std::uint8_t> &Output) override;

private:
    std::vector<std::unique_ptr<TPieceDeflater>> FTries;
    std::vector<std::uint8_t> FTried; // the output of a later try
};
