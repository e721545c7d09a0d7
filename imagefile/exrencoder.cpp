#include "imagefile/exrencoder.h"

#include "imagefile/outputfile.h"

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfIO.h>
#include <ImfOutputFile.h>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// The channel that holds a grey image alone.
constexpr const char *ChannelName = "Y";

// ZIP compresses a chunk of this many rows at a time.
constexpr int RowsPerChunk = 16;

// OpenEXR's writes through the output, whose failure is kept to be thrown as
// it was: OpenEXR would wrap it in its own.
class TOutputStream final : public Imf::OStream {
public:
    explicit TOutputStream(TOutputFile &Output) : Imf::OStream(Output.Named().c_str()), FOutput(Output), FPosition(Output.Position()) {}

    void write(const char Bytes[], int Count) override
    {
        try {
            FOutput.Write({reinterpret_cast<const std::uint8_t *>(Bytes), static_cast<std::size_t>(Count)});
        } catch (...) {
            Failure = std::current_exception();
            throw;
        }
        FPosition += static_cast<std::uint64_t>(Count);
    }

    std::uint64_t tellp() override { return FPosition; }

    void seekp(std::uint64_t Position) override
    {
        try {
            FOutput.Seek(Position);
        } catch (...) {
            Failure = std::current_exception();
            throw;
        }
        FPosition = Position;
    }

    std::exception_ptr Failure;

private:
    TOutputFile &FOutput;
    std::uint64_t FPosition;
};

Imf::Header FloatHeader(int Width, int Height)
{
    Imf::Header Header(Width, Height);
    Header.compression() = Imf::ZIP_COMPRESSION;
    Header.channels().insert(ChannelName, Imf::Channel(Imf::FLOAT));
    return Header;
}

} // namespace

// The stream first: the file writes through it until it is destroyed.
// With no threads of its own, OpenEXR compresses each chunk as its rows come.
struct TExrEncoder::TState {
    TState(TOutputFile &Output, int Width, int Height) : Stream(Output) { File.emplace(Stream, FloatHeader(Width, Height), 0); }

    TOutputStream Stream;
    std::optional<Imf::OutputFile> File;
};

TExrEncoder::TExrEncoder(TOutputFile &Output, int Width, int Height) : FOutput(Output), FWidth(Width)
{
    if (!Output.CanSeek())
        throw std::runtime_error("cannot write an OpenEXR file to " + Output.Named() +
            ": it must be a file that can be written out of order, not a pipe, a device or standard output");
    Run([&] { FState = std::make_unique<TState>(Output, Width, Height); });
}

TExrEncoder::~TExrEncoder() = default;

template <typename TStep> void TExrEncoder::Run(TStep Step)
{
    try {
        Step();
    } catch (const std::exception &Error) {
        if (FState && FState->Stream.Failure)
            std::rethrow_exception(FState->Stream.Failure);
        throw std::runtime_error("cannot write " + FOutput.Named() + ": " + Error.what());
    }
}

void TExrEncoder::WriteRows(std::span<const std::uint8_t> Rows)
{
    const std::size_t RowBytes = static_cast<std::size_t>(FWidth) * sizeof(float);
    const auto Count = static_cast<int>(Rows.size() / RowBytes);
    Run([&] {
        // The frame buffer names where row FNextRow's first pixel lies.
        Imf::FrameBuffer Frame;
        Frame.insert(ChannelName, Imf::Slice::Make(Imf::FLOAT, Rows.data(), IMATH_NAMESPACE::V2i(0, FNextRow), FWidth, Count,
                                      sizeof(float), RowBytes));
        FState->File->setFrameBuffer(Frame);
        FState->File->writePixels(Count);
    });
    FNextRow += Count;
}

void TExrEncoder::Finish()
{
    // The file writes its offsets as it closes, and keeps quiet about a
    // failure then; the stream does not.
    FState->File.reset();
    if (FState->Stream.Failure)
        std::rethrow_exception(FState->Stream.Failure);
}

std::uint64_t TExrEncoder::MemoryBytes(int Width, int Height)
{
    // OpenEXR keeps one chunk in progress, with its rows, its compressor's
    // two buffers of as much and zlib's window and tables; and the offset of
    // every chunk.
    constexpr std::uint64_t ZlibBytes = 512 * 1024;
    constexpr std::uint64_t InProgress = 1;
    const std::uint64_t ChunkBytes = std::uint64_t{RowsPerChunk} * static_cast<std::uint64_t>(Width) * sizeof(float);
    const std::uint64_t Chunks = (static_cast<std::uint64_t>(Height) + RowsPerChunk - 1) / RowsPerChunk;
    return InProgress * (3 * ChunkBytes + ZlibBytes) + Chunks * sizeof(std::uint64_t);
}
