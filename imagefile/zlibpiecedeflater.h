#pragma once

#include "imagefile/piecedeflater.h"

#include <zlib.h>

// Pieces made by zlib at a level from 1 to 9.
class TZlibPieceDeflater final : public TPieceDeflater {
public:
    explicit TZlibPieceDeflater(int Level);
    TZlibPieceDeflater(const TZlibPieceDeflater &) = delete;
    TZlibPieceDeflater &operator=(const TZlibPieceDeflater &) = delete;
    ~TZlibPieceDeflater() override;

    void Deflate(std::span<const std::uint8_t> Dictionary, std::span<const std::uint8_t> Input,
        std::vector<std::uint8_t> &Output) override;

private:
    [[noreturn]] void Fail(int Code) const;

    z_stream FStream{};
};
