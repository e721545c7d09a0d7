#pragma once

#include "imagefile/imageencoder.h"
#include "imagefile/piecedeflater.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class TThreadPool;

// A zlib stream compressed on several threads, as pigz does it: the data is
// cut into pieces of PieceBytes(Compression), each compressed apart with the
// 32 KiB before it as its dictionary and ended on a byte boundary, and the pieces are
// written in order, with the Adler-32 of their data combined. The cuts depend
// only on the data, so the stream's bytes are the same for any thread count.
// The pieces are compressed as tasks of a pool, or where none is given as
// they are filled, on the calling thread.
class TParallelZlibStream {
public:
    using TSink = std::function<void(std::span<const std::uint8_t> Bytes)>;

    static constexpr std::size_t WindowBytes = 32 * 1024;

    // Write takes the stream's bytes in order, the header first; it is
    // called on the calling thread only, from Append and Finish. Pool, where
    // not null, must outlive the stream; no more than Threads of its threads
    // compress the stream's pieces at once. Filtering tells what the data
    // are, which the compression is tuned to.
    TParallelZlibStream(TCompression Compression, TThreadPool *Pool, int Threads, TSink Write,
        TRowFiltering Filtering = TRowFiltering::Adaptive);
    TParallelZlibStream(const TParallelZlibStream &) = delete;
    TParallelZlibStream &operator=(const TParallelZlibStream &) = delete;
    // Without a Finish, drops the pieces not yet written, waiting for those
    // being compressed.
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
        std::atomic<bool> Done = false; // by the task that compressed it
        std::exception_ptr Failure;

        std::size_t DataBytes() const { return Input.size() - DictionaryBytes; }
    };

    // Compresses Piece with the deflater of the thread it runs on.
    void Compress(TPiece &Piece);
    // Waits for the pieces handed to the pool and not yet written.
    void WaitForPieces();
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

    TCompression FCompression;
    TRowFiltering FFiltering;
    TThreadPool *FPool;
    // A deflater for each thread of the pool (one without), made as it is
    // first needed: a piece's task never waits, so a thread runs one at a
    // time.
    std::vector<std::unique_ptr<TPieceDeflater>> FDeflaters;
    std::atomic<bool> FDropped = false; // by the destructor: the pieces not begun are not compressed
};
