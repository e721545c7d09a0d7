#pragma once

#include "imagefile/imageencoder.h"

#include <cstdint>
#include <memory>

// OpenEXR of one channel "Y" of 32-bit floats, which Blender and Godot read
// as a grey image, ZIP-compressed, written as the rows come. OpenEXR puts
// the table of its chunks' offsets before them and fills it in at the end,
// so the output must be able to seek (TOutputFile::CanSeek); otherwise the
// constructor throws std::runtime_error naming it.
class TExrEncoder final : public TImageEncoder {
public:
    // The chunks are compressed on the thread that hands in their rows:
    // OpenEXR's own pool is left as it is, with its threads outside the
    // render's.
    TExrEncoder(TOutputFile &Output, int Width, int Height);
    ~TExrEncoder() override;

    // Rows of Width floats in the host's byte order.
    void WriteRows(std::span<const std::uint8_t> Rows) override;
    void Finish() override;

    static std::uint64_t MemoryBytes(int Width, int Height);

private:
    struct TState;

    // Runs Step, throwing what the output threw, or OpenEXR's failures as
    // std::runtime_error naming the output.
    template <typename TStep> void Run(TStep Step);

    TOutputFile &FOutput;
    int FWidth;
    int FNextRow = 0;
    std::unique_ptr<TState> FState;
};
