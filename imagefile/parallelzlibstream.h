#pragma once

#include "imagefile/imageencoder.h"
#include "imagefile/piecedeflater.h"

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

// A zlib stream compressed on several threads, as pigz does it: the data is
// cut into pieces of PieceBytes(Compression), each compressed apart with the
// 32 KiB before it as its dictionary and ended on a byte boundary, and the pieces are
// written in order, with the Adler-32 of their data combined. The cuts depend
// only on the data, so the stream's bytes are the same for any thread count.
class TParallelZlibStream {
public:
    using TSink = std::function<void(std::span<const std::uint8_t> Bytes)>;

    static constexpr std::size_t WindowBytes = 32 * 1024;

    // Write takes the stream's bytes in order, the header first; it is
    // called on the calling thread only, from Append and Finish. Starts
    // UsableThreads(Threads) threads. Filtering tells what the data are,
    // which the compression is tuned to.
    TParallelZlibStream(TCompression Compression, int Threads, TSink Write, TRowFiltering Filtering = TRowFiltering::Adaptive);
    TParallelZlibStream(const TParallelZlibStream &) = delete;
    TParallelZlibStream &operator=(const TParallelZlibStream &) = delete;
    // Without a Finish, drops the pieces not yet written.
    ~TParallelZlibStream();

    void Append(std::span<const std::uint8_t> Data);
    // Writes the rest and the stream's end.
    void Finish();

    // The memory that a stream asked for Threads threads holds at most.
    static std::uint64_t MemoryBytes(TCompression Compression, int Threads);

private:
    struct TPiece {
        std::vector<std::uint8_t> Input; // the dictionary, then the piece's data
        std::size_t DictionaryBytes = 0;
        std::vector<std::uint8_t> Output;
        unsigned long Adler = 0;
        bool Done = false;
        std::exception_ptr Failure;

        std::size_t DataBytes() const { return Input.size() - DictionaryBytes; }
    };

    void Compress(TPieceDeflater &Deflater);
    // Ends the workers, whatever pieces are left.
    void StopWorkers();
    TPiece &Filling() { return FPieces[FFilled % FPieces.size()]; }
    void StartPiece();
    void SubmitPiece();
    // Writes the pieces that are done, in order, waiting for those before
    // piece number Until.
    void WriteDone(std::size_t Until);

    void WritePiece(TPiece &Piece);

    std::size_t FPieceBytes;
    TSink FWrite;
    std::array<std::uint8_t, 2> FHeader;
    unsigned long FAdler;
    std::vector<TPiece> FPieces; // a ring: piece N in FPieces[N % size]
    std::size_t FFilled = 0;     // pieces handed to the workers
    std::size_t FWritten = 0;    // pieces written
    bool FStarted = false;       // the piece FFilled has its dictionary

    std::mutex FLock;
    std::condition_variable FWorkCame;
    std::condition_variable FPieceDone;
    std::deque<TPiece *> FQueue;
    bool FStop = false;
    std::vector<std::jthread> FWorkers;
};
