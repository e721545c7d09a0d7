#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

struct libdeflate_compressor;
struct z_stream_s;

// The data of one chunk of an OpenEXR file's ZIP compression, as the file
// layout defines it: the rows' bytes at even places, then those at odd
// places (so that the bytes of a float's same weight lie together), each
// byte then stored as its difference from the one before plus 128, and the
// whole compressed as one zlib stream; where that is no smaller than the
// rows, the rows as they are, which a reader tells by the size. Its state
// (the compressors and the reordered bytes) is kept from one chunk to the
// next, by one thread at a time.
class TExrChunkDeflater {
public:
    // Asked between units of work; true stops the chunk.
    using TStopCheck = std::function<bool()>;

    // zlib is handed at most this many bytes at a time, about 15 ms of work.
    static constexpr std::size_t UnitBytes = std::size_t{1} << 20;
    // A chunk of no more bytes than this is compressed in one call where the
    // build has libdeflate, about 25 ms of work; a larger one by zlib in
    // units.
    static constexpr std::size_t OneCallBytes = std::size_t{4} << 20;

    TExrChunkDeflater();
    TExrChunkDeflater(const TExrChunkDeflater &) = delete;
    TExrChunkDeflater &operator=(const TExrChunkDeflater &) = delete;
    ~TExrChunkDeflater();

    // Replaces Data with the chunk data of Rows and returns true; or, once
    // Stopped (asked before each unit of at most OneCallBytes, or
    // UnitBytes where zlib compresses) says so, returns false at once,
    // Data left unfinished.
    bool Deflate(std::span<const std::uint8_t> Rows, std::vector<std::uint8_t> &Data, const TStopCheck &Stopped);

    // What a deflater holds for chunks of ChunkBytes, beside the chunk data.
    static std::uint64_t MemoryBytes(std::size_t ChunkBytes);

private:
    enum class TOutcome { Smaller, NotSmaller, Stopped };

    void Reorder(std::span<const std::uint8_t> Rows);
    // The reordered bytes as a zlib stream into Data, where it is smaller
    // than they are.
    TOutcome Compress(std::vector<std::uint8_t> &Data, const TStopCheck &Stopped);
    TOutcome CompressInUnits(std::vector<std::uint8_t> &Data, const TStopCheck &Stopped);

    std::vector<std::uint8_t> FReordered;
    std::unique_ptr<z_stream_s> FZlib;
    libdeflate_compressor *FLibdeflate = nullptr;
};
