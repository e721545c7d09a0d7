#pragma once

#include "imagefile/exrchunkdeflater.h"
#include "imagefile/imageencoder.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <stop_token>
#include <vector>

class TThreadPool;

// An OpenEXR file of one channel "Y" of 32-bit floats, which Blender and
// Godot read as a grey image: one part of scan lines, ZIP-compressed in
// chunks of RowsPerChunk rows (TExrChunkDeflater), written as the rows come.
// The chunks are compressed side by side as tasks of a pool, or where none is
// given as they are filled, and written in order. The table of the chunks'
// offsets comes before them and is filled in at the end, so the output must
// be able to seek (TOutputFile::CanSeek); otherwise the constructor throws
// std::runtime_error naming it.
class TExrEncoder final : public TImageEncoder {
public:
    static constexpr int RowsPerChunk = 16;

    // Pool, where not null, must outlive the encoder; no more than Threads of
    // its threads compress at once. Once Stop is asked for, no chunk is begun
    // and those being compressed end within a unit of TExrChunkDeflater's;
    // WriteRows and Finish then return at once, the file left unfinished for
    // whoever asked to throw away.
    TExrEncoder(TOutputFile &Output, int Width, int Height, TThreadPool *Pool = nullptr, int Threads = 1, std::stop_token Stop = {});
    TExrEncoder(const TExrEncoder &) = delete;
    TExrEncoder &operator=(const TExrEncoder &) = delete;
    // Without a Finish, drops the chunks not yet written, waiting for those
    // being compressed.
    ~TExrEncoder() override;

    // Rows of Width floats in the host's byte order.
    void WriteRows(std::span<const std::uint8_t> Rows) override;
    // Writes the last chunk and the table of offsets.
    void Finish() override;

    static std::uint64_t MemoryBytes(int Width, int Height, int Threads);

private:
    // Where the encoder is, as libspng keeps it: taking rows, stopped by a
    // request, or finished.
    enum class TState { Rows, Stopped, Finished };

    struct TChunk {
        int FirstRow = 0;
        std::vector<std::uint8_t> Rows;
        std::vector<std::uint8_t> Data; // what the file holds of it
        bool Stopped = false;
        std::exception_ptr Failure;
        std::atomic<bool> Done = false; // by the task that compressed it
    };

    bool StopAsked() const;
    void WriteHeader(int Width, int Height);
    TChunk &Filling() { return FChunks[FFilled % FChunks.size()]; }
    void SubmitChunk();
    void Compress(TChunk &Chunk);
    // Writes the chunks that are done, in order, waiting for those before
    // chunk number Until; false once a chunk was stopped.
    bool WriteDone(std::size_t Until);
    void WriteChunk(const TChunk &Chunk);
    void WaitForChunks();

    TOutputFile &FOutput;
    int FHeight;
    std::size_t FRowBytes;
    TThreadPool *FPool;
    std::stop_token FStop;
    TState FState = TState::Rows;
    std::uint64_t FTablePosition = 0;
    std::vector<std::uint64_t> FOffsets;
    std::vector<TChunk> FChunks; // a ring: chunk N in FChunks[N % size]
    std::size_t FFilled = 0;     // chunks handed to the workers
    std::size_t FWritten = 0;    // chunks written
    int FNextRow = 0;
    // A deflater for each thread of the pool (one without), made as it is
    // first needed.
    std::vector<std::unique_ptr<TExrChunkDeflater>> FDeflaters;
    std::atomic<bool> FDropped = false; // by the destructor
};
