#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// One symbol of deflate's LZ77 parse: a literal byte (Length 1, the byte in
// Distance) or a match of 3 to 258 bytes at a distance of 1 to 32,768.
struct TDeflateToken {
    std::uint16_t Length;
    std::uint16_t Distance;
};

// Writes a parse as deflate blocks, none the last, each with the Huffman
// codes that its own symbols make shortest (or deflate's fixed codes where
// they are shorter), then ends them on a byte boundary with the empty
// stored block of a sync flush. It lets a parse made by one compressor be
// cut where that compressor cannot cut it.
class TDeflateBlockWriter {
public:
    // Blocks: where each block begins in Tokens, in order, the first at 0.
    static void Write(std::span<const TDeflateToken> Tokens, std::span<const std::size_t> Blocks, std::vector<std::uint8_t> &Output);
};
