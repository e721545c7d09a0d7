#include "imagefile/parallelzlibstream.h"

#include "imagefile/workerthreads.h"

#include <zlib.h>

#ifdef PAVER_USE_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <algorithm>
#include <array>
#include <system_error>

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

TParallelZlibStream::TParallelZlibStream(TCompression Compression, int Threads, TSink Write, TRowFiltering Filtering)
    : FPieceBytes(PieceBytes(Compression)),
      FWrite(std::move(Write)),
      FHeader(ZlibHeader(Compression)),
      FAdler(adler32(0, nullptr, 0)),
      FPieces(2 * static_cast<std::size_t>(UsableThreads(Threads)))
{
    for (TPiece &Piece : FPieces)
        Piece.Input.reserve(WindowBytes + FPieceBytes);
    const int Workers = UsableThreads(Threads);
    std::vector<std::unique_ptr<TPieceDeflater>> Deflaters;
    for (int Worker = 0; Worker < Workers; ++Worker)
        Deflaters.push_back(MakePieceDeflater(Compression, Filtering));
    try {
        FWorkers.reserve(static_cast<std::size_t>(Workers));
        for (std::unique_ptr<TPieceDeflater> &Deflater : Deflaters)
            FWorkers.emplace_back([this, Deflater = std::move(Deflater)] { Compress(*Deflater); });
    } catch (const std::system_error &Failure) {
        StopWorkers(); // those started, before their members go
        throw TThreadStartFailure("compression", Workers, Failure);
    } catch (...) {
        StopWorkers(); // those started, before their members go
        throw;
    }
}

TParallelZlibStream::~TParallelZlibStream()
{
    StopWorkers();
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

void TParallelZlibStream::StopWorkers()
{
    {
        const std::scoped_lock Lock(FLock);
        FStop = true;
    }
    FWorkCame.notify_all();
    FWorkers.clear();
}

void TParallelZlibStream::Compress(TPieceDeflater &Deflater)
{
    for (;;) {
        TPiece *Piece = nullptr;
        {
            std::unique_lock Lock(FLock);
            FWorkCame.wait(Lock, [this] { return FStop || !FQueue.empty(); });
            if (FStop)
                return;
            Piece = FQueue.front();
            FQueue.pop_front();
        }
        try {
            const std::span<const std::uint8_t> Input(Piece->Input);
            const std::span<const std::uint8_t> Data = Input.subspan(Piece->DictionaryBytes);
            Deflater.Deflate(Input.first(Piece->DictionaryBytes), Data, Piece->Output);
            Piece->Adler = Adler32(Data);
        } catch (...) {
            Piece->Failure = std::current_exception();
        }
        {
            const std::scoped_lock Lock(FLock);
            Piece->Done = true;
        }
        FPieceDone.notify_one();
    }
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
    {
        const std::scoped_lock Lock(FLock);
        FQueue.push_back(&Filling());
    }
    FWorkCame.notify_one();
    ++FFilled;
    FStarted = false;
    WriteDone(0);
}

void TParallelZlibStream::WriteDone(std::size_t Until)
{
    while (FWritten < FFilled) {
        TPiece &Piece = FPieces[FWritten % FPieces.size()];
        {
            std::unique_lock Lock(FLock);
            if (!Piece.Done && FWritten >= Until)
                return;
            FPieceDone.wait(Lock, [&Piece] { return Piece.Done; });
            Piece.Done = false;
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
