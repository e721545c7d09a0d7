#include "imagefile/parallelzlibstream.h"

#include "platform/runtime/processors.h"
#include "platform/runtime/threadpool.h"

#include <zlib.h>

#ifdef PAVER_USE_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <algorithm>
#include <array>

namespace {

// libdeflate's Adler-32 is several times as fast as zlib's, the same sums.
unsigned long Adler32(std::span<const std::uint8_t> Data)
{
#ifdef PAVER_USE_LIBDEFLATE
    return libdeflate_adler32(1, Data.data(), Data.size());
#else
    return adler32_z(adler32(0, nullptr, 0), Data.data(), Data.size());
#endif
}

// The header's level field only tells a reader what the writer traded.
std::array<std::uint8_t, 2> ZlibHeader(TCompression Compression)
{
    switch (Compression) {
    case TCompression::Fast:
        return {0x78, 0x01};
    case TCompression::Default:
        break;
    case TCompression::Best:
        return {0x78, 0xDA};
    }
    return {0x78, 0x9C};
}

} // namespace

TParallelZlibStream::TParallelZlibStream(TCompression Compression, TThreadPool *Pool, int Threads, TSink Write, TRowFiltering Filtering)
    : FPieceBytes(PieceBytes(Compression)),
      FWrite(std::move(Write)),
      FHeader(ZlibHeader(Compression)),
      FAdler(adler32(0, nullptr, 0)),
      FPieces(2 * static_cast<std::size_t>(Pool ? std::clamp(Threads, 1, Pool->Threads()) : 1)),
      FCompression(Compression),
      FFiltering(Filtering),
      FPool(Pool),
      FDeflaters(static_cast<std::size_t>(Pool ? Pool->Threads() : 1))
{
    for (TPiece &Piece : FPieces)
        Piece.Input.reserve(WindowBytes + FPieceBytes);
}

TParallelZlibStream::~TParallelZlibStream()
{
    // A stream given up (a failure, a cancelled render) waits only for the
    // pieces being compressed, not for those queued behind them.
    FDropped.store(true, std::memory_order_relaxed);
    WaitForPieces();
}

void TParallelZlibStream::Append(std::span<const std::uint8_t> Data)
{
    while (!Data.empty()) {
        if (!FStarted)
            StartPiece();
        TPiece &Piece = Filling();
        const std::size_t Taken = std::min(FPieceBytes - Piece.DataBytes(), Data.size());
        Piece.Input.insert(Piece.Input.end(), Data.begin(), Data.begin() + static_cast<std::ptrdiff_t>(Taken));
        Data = Data.subspan(Taken);
        if (Piece.DataBytes() == FPieceBytes)
            SubmitPiece();
    }
}

void TParallelZlibStream::Finish()
{
    if (FStarted)
        SubmitPiece();
    WriteDone(FFilled);
    if (FFilled == 0)
        FWrite(FHeader);
    // A last, empty block ends the stream (a fixed-code block of nothing but
    // its end code), then the Adler-32 of the data, most significant first.
    const std::array<std::uint8_t, 6> End{0x03, 0x00, static_cast<std::uint8_t>(FAdler >> 24),
        static_cast<std::uint8_t>(FAdler >> 16), static_cast<std::uint8_t>(FAdler >> 8), static_cast<std::uint8_t>(FAdler)};
    FWrite(End);
}

std::uint64_t TParallelZlibStream::MemoryBytes(TCompression Compression, int Threads)
{
    // Two pieces a thread, each with its dictionary and an output of about
    // its size, and a deflater a thread.
    const auto PerThread = 2 * (WindowBytes + 2 * PieceBytes(Compression)) + PieceDeflaterBytes(Compression);
    return static_cast<std::uint64_t>(UsableThreads(Threads)) * PerThread;
}

void TParallelZlibStream::WaitForPieces()
{
    if (!FPool)
        return;
    for (std::size_t Piece = FWritten; Piece < FFilled; ++Piece) {
        const std::atomic<bool> &Done = FPieces[Piece % FPieces.size()].Done;
        FPool->WaitUntil([&Done] { return Done.load(std::memory_order_acquire); });
    }
}

void TParallelZlibStream::Compress(TPiece &Piece)
{
    if (FDropped.load(std::memory_order_relaxed)) {
        Piece.Done.store(true, std::memory_order_release);
        return;
    }
    try {
        std::unique_ptr<TPieceDeflater> &Deflater = FDeflaters[static_cast<std::size_t>(FPool ? FPool->ThisThread() : 0)];
        if (!Deflater)
            Deflater = MakePieceDeflater(FCompression, FFiltering);
        const std::span<const std::uint8_t> Input(Piece.Input);
        const std::span<const std::uint8_t> Data = Input.subspan(Piece.DictionaryBytes);
        Deflater->Deflate(Input.first(Piece.DictionaryBytes), Data, Piece.Output);
        Piece.Adler = Adler32(Data);
    } catch (...) {
        Piece.Failure = std::current_exception();
    }
    Piece.Done.store(true, std::memory_order_release);
}

void TParallelZlibStream::StartPiece()
{
    // The ring's next place is free once the piece that held it is written.
    if (FFilled >= FPieces.size())
        WriteDone(FFilled - FPieces.size() + 1);
    TPiece &Piece = Filling();
    Piece.Input.clear();
    if (FFilled > 0) {
        // Only read here, while a worker may read it too.
        const std::vector<std::uint8_t> &Before = FPieces[(FFilled - 1) % FPieces.size()].Input;
        Piece.Input.insert(Piece.Input.end(), Before.end() - static_cast<std::ptrdiff_t>(std::min(WindowBytes, Before.size())),
            Before.end());
    }
    Piece.DictionaryBytes = Piece.Input.size();
    FStarted = true;
}

void TParallelZlibStream::SubmitPiece()
{
    TPiece &Piece = Filling();
    Piece.Done.store(false, std::memory_order_relaxed);
    Piece.Failure = nullptr;
    if (FPool)
        FPool->Submit([this, &Piece] { Compress(Piece); });
    else
        Compress(Piece);
    ++FFilled;
    FStarted = false;
    WriteDone(0);
}

void TParallelZlibStream::WriteDone(std::size_t Until)
{
    while (FWritten < FFilled) {
        TPiece &Piece = FPieces[FWritten % FPieces.size()];
        if (!Piece.Done.load(std::memory_order_acquire)) {
            if (FWritten >= Until)
                return;
            FPool->WaitUntil([&Piece] { return Piece.Done.load(std::memory_order_acquire); });
        }
        WritePiece(Piece);
    }
}

void TParallelZlibStream::WritePiece(TPiece &Piece)
{
    if (Piece.Failure)
        std::rethrow_exception(Piece.Failure);
    if (FWritten == 0)
        FWrite(FHeader);
    FAdler = adler32_combine(FAdler, Piece.Adler, static_cast<z_off_t>(Piece.DataBytes()));
    FWrite(Piece.Output);
    ++FWritten;
}
