#include "imagefile/exrencoder.h"

#include "imagefile/outputfile.h"
#include "platform/runtime/processors.h"
#include "platform/runtime/threadpool.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// An OpenEXR file keeps its numbers and samples least significant byte
// first; the rows come in the host's order, which every build's is.
static_assert(std::endian::native == std::endian::little, "the floats are written in the host's byte order");

// The file's magic number, then version 2 with no flags: one part of scan
// lines, names of at most 31 bytes.
constexpr std::uint8_t Magic[] = {0x76, 0x2F, 0x31, 0x01, 0x02, 0x00, 0x00, 0x00};

// The channel that holds a grey image alone.
constexpr const char *ChannelName = "Y";

// The codes of the format's values.
constexpr std::int32_t FloatPixels = 2;
constexpr std::uint8_t ZipCompression = 3;
constexpr std::uint8_t IncreasingY = 0;

// Chunks held at most, beside two a thread: a wide image's chunks are few.
constexpr std::uint64_t MostChunkBytes = std::uint64_t{64} << 20;

class THeaderBytes {
public:
    void Attribute(const char *Name, const char *Type, std::span<const std::uint8_t> Value)
    {
        Text(Name);
        Text(Type);
        Int32(static_cast<std::int32_t>(Value.size()));
        FBytes.insert(FBytes.end(), Value.begin(), Value.end());
    }
    void Text(const char *Value) { FBytes.insert(FBytes.end(), Value, Value + std::strlen(Value) + 1); }
    void Int32(std::int32_t Value) { Little(static_cast<std::uint32_t>(Value), 4); }
    void Float(float Value) { Little(std::bit_cast<std::uint32_t>(Value), 4); }
    void Byte(std::uint8_t Value) { FBytes.push_back(Value); }
    void Little(std::uint64_t Value, int Bytes)
    {
        for (int Index = 0; Index < Bytes; ++Index)
            FBytes.push_back(static_cast<std::uint8_t>(Value >> (8 * Index)));
    }

    std::vector<std::uint8_t> Take() { return std::move(FBytes); }

private:
    std::vector<std::uint8_t> FBytes;
};

// The attributes that OpenEXR's own writer gives such a file, in its order.
std::vector<std::uint8_t> HeaderBytes(int Width, int Height)
{
    THeaderBytes Channels;
    Channels.Text(ChannelName);
    Channels.Int32(FloatPixels);
    Channels.Int32(0); // not perceptually linear, and three reserved bytes
    Channels.Int32(1); // every pixel sampled, across and down
    Channels.Int32(1);
    Channels.Byte(0);
    THeaderBytes Window;
    for (const std::int32_t Corner : {0, 0, Width - 1, Height - 1})
        Window.Int32(Corner);
    const std::vector<std::uint8_t> WindowBytes = Window.Take();
    THeaderBytes One, Centre;
    One.Float(1);
    const std::vector<std::uint8_t> OneBytes = One.Take();
    Centre.Float(0);
    Centre.Float(0);

    THeaderBytes Header;
    for (const std::uint8_t Byte : Magic)
        Header.Byte(Byte);
    Header.Attribute("channels", "chlist", Channels.Take());
    Header.Attribute("compression", "compression", std::vector<std::uint8_t>{ZipCompression});
    Header.Attribute("dataWindow", "box2i", WindowBytes);
    Header.Attribute("displayWindow", "box2i", WindowBytes);
    Header.Attribute("lineOrder", "lineOrder", std::vector<std::uint8_t>{IncreasingY});
    Header.Attribute("pixelAspectRatio", "float", OneBytes);
    Header.Attribute("screenWindowCenter", "v2f", Centre.Take());
    Header.Attribute("screenWindowWidth", "float", OneBytes);
    Header.Byte(0);
    return Header.Take();
}

std::size_t ChunkCount(int Height)
{
    return static_cast<std::size_t>((Height + TExrEncoder::RowsPerChunk - 1) / TExrEncoder::RowsPerChunk);
}

std::uint64_t ChunkBytes(int Width)
{
    return std::uint64_t{TExrEncoder::RowsPerChunk} * static_cast<std::uint64_t>(Width) * sizeof(float);
}

// Two chunks a thread, one filling while one is compressed, fewer of a
// wide image's; never fewer than two.
std::size_t RingChunks(int Width, int Threads)
{
    const auto PerThreads = 2 * static_cast<std::uint64_t>(Threads);
    return static_cast<std::size_t>(std::max<std::uint64_t>(2, std::min(PerThreads, MostChunkBytes / ChunkBytes(Width))));
}

} // namespace

TExrEncoder::TExrEncoder(TOutputFile &Output, int Width, int Height, TThreadPool *Pool, int Threads, std::stop_token Stop)
    : FOutput(Output),
      FHeight(Height),
      FRowBytes(static_cast<std::size_t>(Width) * sizeof(float)),
      FPool(Pool),
      FStop(std::move(Stop)),
      FOffsets(ChunkCount(Height)),
      FChunks(RingChunks(Width, Pool ? std::clamp(Threads, 1, Pool->Threads()) : 1)),
      FDeflaters(static_cast<std::size_t>(Pool ? Pool->Threads() : 1))
{
    if (!Output.CanSeek())
        throw std::runtime_error("cannot write an OpenEXR file to " + Output.Named() +
            ": it must be a file that can be written out of order, not a pipe, a device or standard output");
    // A chunk's size is a signed 32-bit number.
    const std::uint64_t FirstChunkBytes = static_cast<std::uint64_t>(std::min(RowsPerChunk, Height)) * FRowBytes;
    if (FirstChunkBytes > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::runtime_error("cannot write " + Output.Named() + ": an OpenEXR file's rows of " + std::to_string(Width) +
            " floats, 16 to a chunk, pass the 2 GiB that a chunk holds");
    WriteHeader(Width, Height);
}

TExrEncoder::~TExrEncoder()
{
    // An encoder given up (a failure, a cancelled render) waits only for the
    // chunks being compressed, not for those queued behind them.
    FDropped.store(true, std::memory_order_relaxed);
    WaitForChunks();
}

void TExrEncoder::WriteHeader(int Width, int Height)
{
    FOutput.Write(HeaderBytes(Width, Height));
    // The table, filled in at the end.
    FTablePosition = FOutput.Position();
    const std::vector<std::uint8_t> Table(FOffsets.size() * sizeof(std::uint64_t));
    FOutput.Write(Table);
}

bool TExrEncoder::StopAsked() const
{
    return FStop.stop_requested() || FDropped.load(std::memory_order_relaxed);
}

void TExrEncoder::WriteRows(std::span<const std::uint8_t> Rows)
{
    if (FState == TState::Finished)
        throw std::logic_error("rows given to a finished OpenEXR file");
    while (FState == TState::Rows && !Rows.empty()) {
        if (StopAsked()) {
            FState = TState::Stopped;
            return;
        }
        TChunk &Chunk = Filling();
        if (Chunk.Rows.empty())
            Chunk.FirstRow = FNextRow;
        const std::size_t ChunkRows = static_cast<std::size_t>(std::min(RowsPerChunk, FHeight - Chunk.FirstRow));
        const std::size_t Taken = std::min(ChunkRows * FRowBytes - Chunk.Rows.size(), Rows.size());
        Chunk.Rows.insert(Chunk.Rows.end(), Rows.begin(), Rows.begin() + static_cast<std::ptrdiff_t>(Taken));
        Rows = Rows.subspan(Taken);
        FNextRow = Chunk.FirstRow + static_cast<int>(Chunk.Rows.size() / FRowBytes);
        if (Chunk.Rows.size() == ChunkRows * FRowBytes)
            SubmitChunk();
    }
}

void TExrEncoder::Finish()
{
    if (FState == TState::Finished)
        throw std::logic_error("an OpenEXR file finished twice");
    if (FState == TState::Stopped || !WriteDone(FFilled))
        return;
    if (FNextRow != FHeight || FWritten != FOffsets.size())
        throw std::logic_error("an OpenEXR file finished before its last row");
    THeaderBytes Table;
    for (const std::uint64_t Offset : FOffsets)
        Table.Little(Offset, 8);
    FOutput.Seek(FTablePosition);
    FOutput.Write(Table.Take());
    FState = TState::Finished;
}

std::uint64_t TExrEncoder::MemoryBytes(int Width, int Height, int Threads)
{
    // The ring's chunks, each its rows and data of at most as many bytes;
    // a deflater a thread; the offset of every chunk.
    const std::uint64_t Chunk = ChunkBytes(Width);
    const auto Usable = static_cast<std::uint64_t>(UsableThreads(Threads));
    return RingChunks(Width, static_cast<int>(Usable)) * 2 * Chunk + Usable * TExrChunkDeflater::MemoryBytes(Chunk) +
        ChunkCount(Height) * sizeof(std::uint64_t);
}

void TExrEncoder::SubmitChunk()
{
    TChunk &Chunk = Filling();
    Chunk.Done.store(false, std::memory_order_relaxed);
    Chunk.Stopped = false;
    Chunk.Failure = nullptr;
    if (FPool)
        FPool->Submit([this, &Chunk] { Compress(Chunk); });
    else
        Compress(Chunk);
    ++FFilled;
    // The ring's next place is free once the chunk that held it is written.
    const bool Going = FFilled >= FChunks.size() ? WriteDone(FFilled - FChunks.size() + 1) : WriteDone(0);
    if (!Going)
        FState = TState::Stopped;
}

void TExrEncoder::Compress(TChunk &Chunk)
{
    try {
        std::unique_ptr<TExrChunkDeflater> &Deflater = FDeflaters[static_cast<std::size_t>(FPool ? FPool->ThisThread() : 0)];
        if (StopAsked())
            Chunk.Stopped = true;
        else {
            if (!Deflater)
                Deflater = std::make_unique<TExrChunkDeflater>();
            Chunk.Stopped = !Deflater->Deflate(Chunk.Rows, Chunk.Data, [this] { return StopAsked(); });
        }
    } catch (...) {
        Chunk.Failure = std::current_exception();
    }
    Chunk.Done.store(true, std::memory_order_release);
}

bool TExrEncoder::WriteDone(std::size_t Until)
{
    while (FWritten < FFilled) {
        TChunk &Chunk = FChunks[FWritten % FChunks.size()];
        if (!Chunk.Done.load(std::memory_order_acquire)) {
            if (FWritten >= Until)
                return true;
            FPool->WaitUntil([&Chunk] { return Chunk.Done.load(std::memory_order_acquire); });
        }
        if (Chunk.Failure)
            std::rethrow_exception(Chunk.Failure);
        if (Chunk.Stopped)
            return false;
        WriteChunk(Chunk);
        Chunk.Rows.clear();
        ++FWritten;
    }
    return true;
}

void TExrEncoder::WriteChunk(const TChunk &Chunk)
{
    FOffsets[FWritten] = FOutput.Position();
    THeaderBytes Head;
    Head.Int32(Chunk.FirstRow);
    Head.Int32(static_cast<std::int32_t>(Chunk.Data.size()));
    FOutput.Write(Head.Take());
    FOutput.Write(Chunk.Data);
}

void TExrEncoder::WaitForChunks()
{
    if (!FPool)
        return;
    for (std::size_t Chunk = FWritten; Chunk < FFilled; ++Chunk) {
        const std::atomic<bool> &Done = FChunks[Chunk % FChunks.size()].Done;
        FPool->WaitUntil([&Done] { return Done.load(std::memory_order_acquire); });
    }
}
