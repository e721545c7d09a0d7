#include "imagefile/libdeflatepiecedeflater.h"

#include <libdeflate.h>

#include <new>
#include <stdexcept>
#include <string>

TLibdeflatePieceDeflater::TLibdeflatePieceDeflater(int Level)
    : FCompressor(libdeflate_alloc_compressor(Level)), FReadBack(256 * 1024)
{
    if (!FCompressor)
        throw std::bad_alloc();
    constexpr int RawDeflateWindowBits = -15;
    if (inflateInit2(&FReader, RawDeflateWindowBits) != Z_OK) {
        libdeflate_free_compressor(FCompressor);
        throw std::bad_alloc();
    }
}

TLibdeflatePieceDeflater::~TLibdeflatePieceDeflater()
{
    inflateEnd(&FReader);
    libdeflate_free_compressor(FCompressor);
}

void TLibdeflatePieceDeflater::Deflate(std::span<const std::uint8_t>, std::span<const std::uint8_t> Input,
    std::vector<std::uint8_t> &Output)
{
    // Room for the sync flush's empty stored block after the data.
    constexpr std::size_t FlushBytes = 5;
    Output.resize(libdeflate_deflate_compress_bound(FCompressor, Input.size()) + FlushBytes);
    const std::size_t Written = libdeflate_deflate_compress(FCompressor, Input.data(), Input.size(), Output.data(), Output.size());
    if (Written == 0)
        throw std::runtime_error("libdeflate compression failed: its bound was too small");
    Output.resize(Written);
    const TLastBlock Last = FindLastBlock(Output);
    Output[Last.StartBit / 8] &= static_cast<std::uint8_t>(~(1u << (Last.StartBit % 8))); // BFINAL
    // An empty stored block: its three header bits, all 0, fit in the unused
    // (zero) bits of the last byte or take one more, then LEN and NLEN.
    if (Last.UnusedBits < 3)
        Output.push_back(0x00);
    Output.insert(Output.end(), {0x00, 0x00, 0xFF, 0xFF});
}

TLibdeflatePieceDeflater::TLastBlock TLibdeflatePieceDeflater::FindLastBlock(std::span<const std::uint8_t> Blocks)
{
    if (inflateReset(&FReader) != Z_OK)
        throw std::logic_error("zlib could not reset its reader");
    FReader.next_in = const_cast<Bytef *>(Blocks.data()); // zlib only reads it
    FReader.avail_in = static_cast<uInt>(Blocks.size());
    std::size_t BlockStart = 0;
    for (;;) {
        FReader.next_out = FReadBack.data();
        FReader.avail_out = static_cast<uInt>(FReadBack.size());
        // Stops at the end of each block, the last one's too, data_type
        // telling the bits of the last byte read that are left, 128 at a
        // block's end and 64 in the last block.
        const int Code = inflate(&FReader, Z_BLOCK);
        if (Code != Z_OK)
            throw std::runtime_error(std::string("libdeflate's data did not read back: ") +
                (FReader.msg ? FReader.msg : Code == Z_BUF_ERROR ? "no last block" : zError(Code)));
        const int UnusedBits = FReader.data_type & 7;
        if ((FReader.data_type & 128) == 0)
            continue;
        if (FReader.data_type & 64)
            return {BlockStart, UnusedBits};
        BlockStart = 8 * (Blocks.size() - FReader.avail_in) - static_cast<std::size_t>(UnusedBits);
    }
}
