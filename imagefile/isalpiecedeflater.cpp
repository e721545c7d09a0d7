#include "imagefile/isalpiecedeflater.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

std::size_t LevelBufferBytes(int Level)
{
    constexpr std::array<std::size_t, 4> Bytes{ISAL_DEF_LVL0_DEFAULT, ISAL_DEF_LVL1_DEFAULT, ISAL_DEF_LVL2_DEFAULT,
        ISAL_DEF_LVL3_DEFAULT};
    return Bytes.at(static_cast<std::size_t>(Level));
}

void Check(int Code)
{
    if (Code != COMP_OK)
        throw std::runtime_error("ISA-L compression failed with code " + std::to_string(Code));
}

} // namespace

TIsalPieceDeflater::TIsalPieceDeflater(int Level) : FLevel(Level), FLevelBuffer(LevelBufferBytes(Level)) {}

void TIsalPieceDeflater::Deflate(std::span<const std::uint8_t> Dictionary, std::span<const std::uint8_t> Input,
    std::vector<std::uint8_t> &Output)
{
    isal_deflate_init(&FStream); // raw deflate, the stream left open
    FStream.level = static_cast<std::uint32_t>(FLevel);
    FStream.level_buf = FLevelBuffer.data();
    FStream.level_buf_size = static_cast<std::uint32_t>(FLevelBuffer.size());
    FStream.flush = SYNC_FLUSH;
    if (!Dictionary.empty())
        Check(isal_deflate_set_dict(&FStream, const_cast<std::uint8_t *>(Dictionary.data()), // only read
            static_cast<std::uint32_t>(Dictionary.size())));
    FStream.next_in = const_cast<std::uint8_t *>(Input.data()); // only read
    FStream.avail_in = static_cast<std::uint32_t>(Input.size());
    // Stored blocks bound the size: 5 bytes of header per 64 KiB, and a few
    // more for the last block and the flush.
    Output.resize(Input.size() + Input.size() / 16 + 64);
    std::size_t Written = 0;
    for (;;) {
        FStream.next_out = Output.data() + Written;
        FStream.avail_out = static_cast<std::uint32_t>(Output.size() - Written);
        Check(isal_deflate(&FStream));
        Written = Output.size() - FStream.avail_out;
        // The flush is complete once all input is in and a new block would
        // begin.
        if (FStream.avail_in == 0 && FStream.internal_state.state == ZSTATE_NEW_HDR)
            break;
        if (FStream.avail_out == 0)
            Output.resize(Output.size() * 2);
    }
    Output.resize(Written);
}
