#pragma once

#include "imagefile/piecedeflater.h"

#include <isa-l/igzip_lib.h>

// Pieces made by ISA-L's igzip at a level from 0 to 3: much faster than
// zlib's fastest level, for bytes between zlib's levels 1 and 6.
class TIsalPieceDeflater final : public TPieceDeflater {
public:
    explicit TIsalPieceDeflater(int Level);

    void Deflate(std::span<const std::uint8_t> Dictionary, std::span<const std::uint8_t> Input,
        std::vector<std::uint8_t> &Output) override;

private:
    int FLevel;
    std::vector<std::uint8_t> FLevelBuffer; // the hash tables of levels above 0
    isal_zstream FStream{};
};
