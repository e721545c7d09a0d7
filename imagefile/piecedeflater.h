#pragma once

#include "imagefile/imageencoder.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// Compresses one piece of a zlib stream's data, apart from the others, into
// raw deflate blocks that end on a byte boundary with an empty stored block
// (as a sync flush ends them): pieces so made, put one after another, are
// the blocks of one stream.
class TPieceDeflater {
public:
    virtual ~TPieceDeflater() = default;

    // Dictionary: the data just before Input (at most 32 KiB), which Input's
    // matches may reach back into as in one stream. Replaces Output.
    virtual void Deflate(std::span<const std::uint8_t> Dictionary, std::span<const std::uint8_t> Input,
        std::vector<std::uint8_t> &Output) = 0;
};

// Whether the data are PNG rows run through a filter that predicts each byte,
// which leaves many small values, or rows as they are.
enum class TRowFiltering { Predicted, Unfiltered };

// The library, level and search that each compression setting stands for.
std::unique_ptr<TPieceDeflater> MakePieceDeflater(TCompression Compression, TRowFiltering Filtering);
