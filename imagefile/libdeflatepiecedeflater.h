#pragma once

#include "imagefile/deflateblockwriter.h"
#include "imagefile/piecedeflater.h"

#include <cstdint>
#include <vector>

struct libdeflate_compressor;

// Pieces made by libdeflate at a level from 1 to 12; from 10 up its parse is
// near optimal, for bytes a tenth fewer than zlib's level 9. libdeflate
// takes no dictionary and ends its data with a last block, so a piece makes
// no match into the one before (which on pieces of a megabyte costs well
// under 1 %), and its last block is found, by reading the blocks' codes
// back (not their data, which takes several times as long), and marked as
// not the last, then ended on a byte boundary as a sync flush ends it. Its
// compressor holds 0.67 MB at level 7 and 9.0 MB at 12 (the near-optimal
// parse keeps the matches of a whole block).
//
// Or, where the dictionary is reached into, the piece is compressed after
// its dictionary, as one input, and the blocks that libdeflate made written
// again (TDeflateBlockWriter) for the piece's part alone: small pieces lose
// no matches at their cuts, for the time of compressing the dictionary
// again, and each piece's blocks begin with codes of their own.
class TLibdeflatePieceDeflater final : public TPieceDeflater {
public:
    enum class TDictionaryUse { Unused, ReachedInto };

    explicit TLibdeflatePieceDeflater(int Level, TDictionaryUse Dictionary = TDictionaryUse::Unused);
    TLibdeflatePieceDeflater(const TLibdeflatePieceDeflater &) = delete;
    TLibdeflatePieceDeflater &operator=(const TLibdeflatePieceDeflater &) = delete;
    ~TLibdeflatePieceDeflater() override;

    void Deflate(std::span<const std::uint8_t> Dictionary, std::span<const std::uint8_t> Input,
        std::vector<std::uint8_t> &Output) override;

private:
    // The bit at which the last block of the raw deflate data Blocks
    // begins, and how many bits of its last byte are left unused.
    struct TLastBlock {
        std::size_t StartBit;
        int UnusedBits;
    };
    static TLastBlock FindLastBlock(std::span<const std::uint8_t> Blocks);
    // Reads the blocks of Blocks, handing where each begins (its first bit)
    // to OnBlock and each literal and match to OnToken.
    template <typename TOnBlock, typename TOnToken>
    static TLastBlock ReadBlocks(std::span<const std::uint8_t> Blocks, TOnBlock &&OnBlock, TOnToken &&OnToken);

    void DeflateAfter(std::span<const std::uint8_t> Dictionary, std::span<const std::uint8_t> Input, std::vector<std::uint8_t> &Output);

    TDictionaryUse FDictionary;
    libdeflate_compressor *FCompressor;
    // For a piece after its dictionary: the two as one input, libdeflate's
    // blocks of them, their literals and matches from the cut on, and where
    // each block's begin.
    std::vector<std::uint8_t> FJoined, FCompressed;
    std::vector<TDeflateToken> FTokens;
    std::vector<std::size_t> FBlocks;
};
