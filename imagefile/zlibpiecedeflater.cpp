#include "imagefile/zlibpiecedeflater.h"

#include <new>
#include <stdexcept>
#include <string>

TZlibPieceDeflater::TZlibPieceDeflater(int Level, std::optional<TZlibSearch> Search, int Strategy) : FSearch(Search)
{
    // Raw deflate (negative window bits): the pieces' owner writes the
    // stream's header and check value. memLevel 9 hashes more of the window
    // than the default 8, for slightly smaller pieces.
    constexpr int RawDeflateWindowBits = -15;
    constexpr int MemLevel = 9;
    if (const int Code = deflateInit2(&FStream, Level, Z_DEFLATED, RawDeflateWindowBits, MemLevel, Strategy);
        Code != Z_OK)
        Fail(Code);
}

TZlibPieceDeflater::~TZlibPieceDeflater()
{
    deflateEnd(&FStream);
}

void TZlibPieceDeflater::Deflate(std::span<const std::uint8_t> Dictionary, std::span<const std::uint8_t> Input,
    std::vector<std::uint8_t> &Output)
{
    if (const int Code = deflateReset(&FStream); Code != Z_OK)
        Fail(Code);
    // After the reset, which restores the level's own search.
    if (FSearch)
        if (const int Code = deflateTune(&FStream, FSearch->GoodLength, FSearch->MaxLazy, FSearch->NiceLength, FSearch->MaxChain);
            Code != Z_OK)
            Fail(Code);
    if (!Dictionary.empty())
        if (const int Code = deflateSetDictionary(&FStream, Dictionary.data(), static_cast<uInt>(Dictionary.size()));
            Code != Z_OK)
            Fail(Code);
    FStream.next_in = const_cast<Bytef *>(Input.data()); // zlib only reads it
    FStream.avail_in = static_cast<uInt>(Input.size());
    // deflateBound is for a finished stream; a sync flush adds its empty
    // stored block, and a second round takes whatever else is left.
    Output.resize(deflateBound(&FStream, FStream.avail_in) + 16);
    std::size_t Written = 0;
    for (;;) {
        FStream.next_out = Output.data() + Written;
        FStream.avail_out = static_cast<uInt>(Output.size() - Written);
        if (const int Code = deflate(&FStream, Z_SYNC_FLUSH); Code != Z_OK)
            Fail(Code);
        Written = Output.size() - FStream.avail_out;
        if (FStream.avail_out != 0)
            break;
        Output.resize(Output.size() * 2);
    }
    Output.resize(Written);
}

void TZlibPieceDeflater::Fail(int Code) const
{
    if (Code == Z_MEM_ERROR)
        throw std::bad_alloc();
    throw std::runtime_error(std::string("zlib compression failed: ") + (FStream.msg ? FStream.msg : zError(Code)));
}
