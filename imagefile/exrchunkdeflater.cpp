#include "imagefile/exrchunkdeflater.h"

#include <zlib.h>

#ifdef PAVER_USE_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <algorithm>
#include <new>
#include <stdexcept>

namespace {

// Chosen by measuring the chunks of a 4,096² height (docs/performance.md):
// libdeflate's level 6 makes 3.7 % fewer bytes than zlib's level 4 (which
// OpenEXR uses) in half its time; its level 1 is faster still but 1.4 %
// larger. Without libdeflate, and for chunks too large for one call, zlib's
// level 4 as OpenEXR has it.
#ifdef PAVER_USE_LIBDEFLATE
constexpr int LibdeflateLevel = 6;
#endif
constexpr int ZlibLevel = 4;

} // namespace

TExrChunkDeflater::TExrChunkDeflater() : FZlib(std::make_unique<z_stream_s>())
{
    if (deflateInit(FZlib.get(), ZlibLevel) != Z_OK)
        throw std::bad_alloc();
#ifdef PAVER_USE_LIBDEFLATE
    FLibdeflate = libdeflate_alloc_compressor(LibdeflateLevel);
    if (!FLibdeflate) {
        deflateEnd(FZlib.get());
        throw std::bad_alloc();
    }
#endif
}

TExrChunkDeflater::~TExrChunkDeflater()
{
    deflateEnd(FZlib.get());
#ifdef PAVER_USE_LIBDEFLATE
    libdeflate_free_compressor(FLibdeflate);
#endif
}

bool TExrChunkDeflater::Deflate(std::span<const std::uint8_t> Rows, std::vector<std::uint8_t> &Data, const TStopCheck &Stopped)
{
    Reorder(Rows);
    switch (Compress(Data, Stopped)) {
    case TOutcome::Smaller:
        return true;
    case TOutcome::NotSmaller:
        break;
    case TOutcome::Stopped:
        return false;
    }
    Data.assign(Rows.begin(), Rows.end());
    return true;
}

std::uint64_t TExrChunkDeflater::MemoryBytes(std::size_t ChunkBytes)
{
    // zlib's window, chains and heads at level 4 take 268 KiB; libdeflate's
    // compressor at level 6 0.67 MB.
    constexpr std::uint64_t Compressors = 1024 * 1024;
    return ChunkBytes + Compressors;
}

void TExrChunkDeflater::Reorder(std::span<const std::uint8_t> Rows)
{
    FReordered.resize(Rows.size());
    const std::size_t Half = (Rows.size() + 1) / 2;
    std::uint8_t *Even = FReordered.data(), *Odd = FReordered.data() + Half;
    for (std::size_t Index = 0; Index + 1 < Rows.size(); Index += 2) {
        *Even++ = Rows[Index];
        *Odd++ = Rows[Index + 1];
    }
    if (Rows.size() % 2 != 0)
        *Even = Rows.back();
    // Unsigned bytes wrap as the differences plus 128 do.
    std::uint8_t Before = FReordered.empty() ? 0 : FReordered[0];
    for (std::size_t Index = 1; Index < FReordered.size(); ++Index) {
        const std::uint8_t Byte = FReordered[Index];
        FReordered[Index] = static_cast<std::uint8_t>(Byte - Before + 128);
        Before = Byte;
    }
}

TExrChunkDeflater::TOutcome TExrChunkDeflater::Compress(std::vector<std::uint8_t> &Data, const TStopCheck &Stopped)
{
    // Data must end smaller than the rows: a chunk of their size is read as
    // the rows themselves.
    const std::size_t Room = FReordered.empty() ? 0 : FReordered.size() - 1;
    Data.resize(Room);
#ifdef PAVER_USE_LIBDEFLATE
    if (FReordered.size() <= OneCallBytes) {
        if (Stopped())
            return TOutcome::Stopped;
        const std::size_t Bytes = libdeflate_zlib_compress(FLibdeflate, FReordered.data(), FReordered.size(), Data.data(), Room);
        if (Bytes == 0)
            return TOutcome::NotSmaller;
        Data.resize(Bytes);
        return TOutcome::Smaller;
    }
#endif
    return CompressInUnits(Data, Stopped);
}

TExrChunkDeflater::TOutcome TExrChunkDeflater::CompressInUnits(std::vector<std::uint8_t> &Data, const TStopCheck &Stopped)
{
    z_stream &Stream = *FZlib;
    if (deflateReset(&Stream) != Z_OK)
        throw std::logic_error("zlib's stream could not be reset");
    Stream.next_out = Data.data();
    Stream.avail_out = 0;
    std::size_t OutputLeft = Data.size(), InputLeft = FReordered.size();
    Stream.next_in = FReordered.data();
    while (true) {
        if (Stopped())
            return TOutcome::Stopped;
        // zlib counts in 32 bits; a unit and what is left of the output are
        // handed in pieces it can count.
        const std::size_t Unit = std::min(InputLeft, UnitBytes);
        Stream.avail_in = static_cast<uInt>(Unit);
        InputLeft -= Unit;
        const int Flush = InputLeft == 0 ? Z_FINISH : Z_NO_FLUSH;
        int Result = Z_OK;
        do {
            const std::size_t Given = std::min<std::size_t>(OutputLeft, UnitBytes);
            Stream.avail_out = static_cast<uInt>(Given);
            Result = deflate(&Stream, Flush);
            OutputLeft -= Given - Stream.avail_out;
            if (Result == Z_STREAM_END) {
                Data.resize(Data.size() - OutputLeft);
                return TOutcome::Smaller;
            }
            // The stream outgrew the rows.
            if (Stream.avail_out == 0 && OutputLeft == 0)
                return TOutcome::NotSmaller;
        } while (Stream.avail_in > 0 || (Flush == Z_FINISH && Result == Z_OK));
        if (Result != Z_OK && Result != Z_BUF_ERROR)
            throw std::logic_error("zlib's deflate failed");
    }
}
