#include "imagefile/libdeflatepiecedeflater.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>
#include <string>

namespace {

// Reads a deflate stream's bits, the first in a byte's lowest bit; past the
// end it reads zeros, and fails once the position passes it.
class TBitReader {
public:
    explicit TBitReader(std::span<const std::uint8_t> Data) : FData(Data) {}

    // The next Count bits, at most 25, without taking them.
    std::uint32_t Peek(int Count) const
    {
        const std::size_t Byte = FPosition / 8;
        std::uint64_t Word = 0;
        for (std::size_t Index = 0; Index < 5 && Byte + Index < FData.size(); ++Index)
            Word |= std::uint64_t{FData[Byte + Index]} << (8 * Index);
        return static_cast<std::uint32_t>(Word >> (FPosition % 8)) & ((std::uint32_t{1} << Count) - 1);
    }
    void Skip(std::size_t Count)
    {
        FPosition += Count;
        if (FPosition > 8 * FData.size())
            throw std::runtime_error("libdeflate's data end within a block");
    }
    std::uint32_t Read(int Count)
    {
        const std::uint32_t Bits = Peek(Count);
        Skip(static_cast<std::size_t>(Count));
        return Bits;
    }
    void SkipToByte() { Skip((8 - FPosition % 8) % 8); }
    std::size_t Position() const { return FPosition; }

private:
    std::span<const std::uint8_t> FData;
    std::size_t FPosition = 0;
};

// A block's Huffman code, canonical as deflate makes it: the symbols of its
// codes of up to FastBits found in one look-up, longer ones bit by bit.
class THuffmanCode {
public:
    THuffmanCode() = default;
    explicit THuffmanCode(std::span<const std::uint8_t> Lengths)
    {
        for (const std::uint8_t Length : Lengths)
            ++FCount[Length];
        FCount[0] = 0;
        std::array<std::uint16_t, MaxBits + 2> Offset{};
        for (int Length = 1; Length <= MaxBits; ++Length)
            Offset[static_cast<std::size_t>(Length) + 1] = static_cast<std::uint16_t>(Offset[static_cast<std::size_t>(Length)] + FCount[static_cast<std::size_t>(Length)]);
        for (std::size_t Symbol = 0; Symbol < Lengths.size(); ++Symbol)
            if (Lengths[Symbol] != 0)
                FSymbols[Offset[Lengths[Symbol]]++] = static_cast<std::uint16_t>(Symbol);
        // The codes in canonical order, each written reversed, as the
        // stream's bits come, into every slot that it begins.
        std::uint32_t Code = 0;
        std::size_t Index = 0;
        for (int Length = 1; Length <= MaxBits; ++Length, Code <<= 1)
            for (std::uint16_t Left = FCount[static_cast<std::size_t>(Length)]; Left > 0; --Left, ++Code, ++Index) {
                if (Length > FastBits)
                    continue;
                std::uint32_t Reversed = 0;
                for (int Bit = 0; Bit < Length; ++Bit)
                    Reversed |= (Code >> Bit & 1) << (Length - 1 - Bit);
                for (std::uint32_t Slot = Reversed; Slot < FFast.size(); Slot += std::uint32_t{1} << Length)
                    FFast[Slot] = static_cast<std::uint16_t>(FSymbols[Index] << 4 | Length);
            }
    }

    int Decode(TBitReader &Reader) const
    {
        if (const std::uint16_t Entry = FFast[Reader.Peek(FastBits)]; Entry != 0) {
            Reader.Skip(Entry & 15u);
            return Entry >> 4;
        }
        // Bit by bit: the codes of each length follow those of the one
        // shorter, doubled.
        int Code = 0, First = 0, Index = 0;
        for (std::size_t Length = 1; Length <= MaxBits; ++Length) {
            Code |= static_cast<int>(Reader.Read(1));
            const int Count = FCount[Length];
            if (Code - Count < First)
                return FSymbols[static_cast<std::size_t>(Index + Code - First)];
            Index += Count;
            First = (First + Count) << 1;
            Code <<= 1;
        }
        throw std::runtime_error("libdeflate wrote a code that its block lacks");
    }

private:
    static constexpr int MaxBits = 15;
    static constexpr int FastBits = 9;
    std::array<std::uint16_t, MaxBits + 1> FCount{};
    std::array<std::uint16_t, 288> FSymbols{};
    std::array<std::uint16_t, std::size_t{1} << FastBits> FFast{}; // symbol << 4 | length; 0: a longer code
};

constexpr std::uint32_t StoredBlock = 0, FixedBlock = 1, DynamicBlock = 2;

struct TBlockCodes {
    THuffmanCode Literals, Distances;
};

const TBlockCodes &FixedCodes()
{
    static const TBlockCodes Codes = [] {
        std::array<std::uint8_t, 288> Literals{};
        std::fill(Literals.begin(), Literals.begin() + 144, std::uint8_t{8});
        std::fill(Literals.begin() + 144, Literals.begin() + 256, std::uint8_t{9});
        std::fill(Literals.begin() + 256, Literals.begin() + 280, std::uint8_t{7});
        std::fill(Literals.begin() + 280, Literals.end(), std::uint8_t{8});
        std::array<std::uint8_t, 30> Distances{};
        Distances.fill(5);
        return TBlockCodes{THuffmanCode(Literals), THuffmanCode(Distances)};
    }();
    return Codes;
}

// A dynamic block's codes, from its header.
TBlockCodes ReadCodes(TBitReader &Reader)
{
    const std::size_t Literals = Reader.Read(5) + 257, Distances = Reader.Read(5) + 1, LengthCodes = Reader.Read(4) + 4;
    constexpr std::array<std::uint8_t, 19> Order{16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    std::array<std::uint8_t, 19> LengthCodeLengths{};
    for (std::size_t Index = 0; Index < LengthCodes; ++Index)
        LengthCodeLengths[Order[Index]] = static_cast<std::uint8_t>(Reader.Read(3));
    const THuffmanCode LengthCode(LengthCodeLengths);
    std::array<std::uint8_t, 288 + 32> Lengths{};
    for (std::size_t Index = 0; Index < Literals + Distances;) {
        const int Symbol = LengthCode.Decode(Reader);
        if (Symbol < 16) {
            Lengths[Index++] = static_cast<std::uint8_t>(Symbol);
            continue;
        }
        std::uint8_t Repeated = 0;
        std::size_t Times = 0;
        if (Symbol == 16) {
            if (Index == 0)
                throw std::runtime_error("libdeflate repeated a code length before the first");
            Repeated = Lengths[Index - 1];
            Times = 3 + Reader.Read(2);
        } else
            Times = Symbol == 17 ? 3 + Reader.Read(3) : 11 + Reader.Read(7);
        if (Index + Times > Literals + Distances)
            throw std::runtime_error("libdeflate repeated a code length past the last");
        std::fill_n(Lengths.begin() + static_cast<std::ptrdiff_t>(Index), Times, Repeated);
        Index += Times;
    }
    return {THuffmanCode(std::span(Lengths).first(Literals)), THuffmanCode(std::span(Lengths).subspan(Literals, Distances))};
}

constexpr std::array<std::uint16_t, 29> LengthBase{3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> LengthExtraBits{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> DistanceBase{1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> DistanceExtraBits{0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Reads a block's codes to its end-of-block code, handing each literal and
// match to OnToken.
template <typename TOnToken>
void ReadTokens(TBitReader &Reader, const THuffmanCode &Literals, const THuffmanCode &Distances, TOnToken &OnToken)
{
    constexpr int EndOfBlock = 256;
    for (;;) {
        const int Symbol = Literals.Decode(Reader);
        if (Symbol < EndOfBlock) {
            OnToken(TDeflateToken{1, static_cast<std::uint16_t>(Symbol)});
            continue;
        }
        if (Symbol == EndOfBlock)
            return;
        const auto Length = static_cast<std::size_t>(Symbol - EndOfBlock - 1);
        if (Length >= LengthBase.size())
            throw std::runtime_error("libdeflate wrote a length of no code");
        const std::uint32_t MatchLength = LengthBase[Length] + Reader.Read(LengthExtraBits[Length]);
        const auto Distance = static_cast<std::size_t>(Distances.Decode(Reader));
        if (Distance >= DistanceBase.size())
            throw std::runtime_error("libdeflate wrote a distance of no code");
        const std::uint32_t MatchDistance = DistanceBase[Distance] + Reader.Read(DistanceExtraBits[Distance]);
        OnToken(TDeflateToken{static_cast<std::uint16_t>(MatchLength), static_cast<std::uint16_t>(MatchDistance)});
    }
}

} // namespace

TLibdeflatePieceDeflater::TLibdeflatePieceDeflater(int Level, TDictionaryUse Dictionary)
    : FDictionary(Dictionary), FCompressor(libdeflate_alloc_compressor(Level))
{
    if (!FCompressor)
        throw std::bad_alloc();
}

TLibdeflatePieceDeflater::~TLibdeflatePieceDeflater()
{
    libdeflate_free_compressor(FCompressor);
}

void TLibdeflatePieceDeflater::Deflate(std::span<const std::uint8_t> Dictionary, std::span<const std::uint8_t> Input,
    std::vector<std::uint8_t> &Output)
{
    if (FDictionary == TDictionaryUse::ReachedInto && !Dictionary.empty()) {
        DeflateAfter(Dictionary, Input, Output);
        return;
    }
    // Room for the sync flush's empty stored block after the data.
    constexpr std::size_t FlushBytes = 5;
    Output.resize(libdeflate_deflate_compress_bound(FCompressor, Input.size()) + FlushBytes);
    const std::size_t Written = libdeflate_deflate_compress(FCompressor, Input.data(), Input.size(), Output.data(), Output.size());
    if (Written == 0)
        throw std::runtime_error("libdeflate compression failed: its bound was too small");
    Output.resize(Written);
    const TLastBlock Last = FindLastBlock(Output);
    Output[Last.StartBit / 8] &= static_cast<std::uint8_t>(~(1u << (Last.StartBit % 8))); // BFINAL
    // An empty stored block: its three header bits, all 0, fit in the unused
    // (zero) bits of the last byte or take one more, then LEN and NLEN.
    if (Last.UnusedBits < 3)
        Output.push_back(0x00);
    Output.insert(Output.end(), {0x00, 0x00, 0xFF, 0xFF});
}

void TLibdeflatePieceDeflater::DeflateAfter(std::span<const std::uint8_t> Dictionary, std::span<const std::uint8_t> Input,
    std::vector<std::uint8_t> &Output)
{
    FJoined.assign(Dictionary.begin(), Dictionary.end());
    FJoined.insert(FJoined.end(), Input.begin(), Input.end());
    FCompressed.resize(libdeflate_deflate_compress_bound(FCompressor, FJoined.size()));
    const std::size_t Written = libdeflate_deflate_compress(FCompressor, FJoined.data(), FJoined.size(), FCompressed.data(), FCompressed.size());
    if (Written == 0)
        throw std::runtime_error("libdeflate compression failed: its bound was too small");
    // The parse of the dictionary's bytes is dropped, and of a match that
    // begins in the dictionary the part after it kept (its distance reaches
    // no further back than before), or its bytes as literals where that part
    // is shorter than a match can be.
    FTokens.clear();
    FBlocks.clear();
    const std::size_t Cut = Dictionary.size();
    std::size_t Position = 0;
    constexpr std::size_t ShortestMatch = 3;
    ReadBlocks(std::span(FCompressed).first(Written), [this](std::size_t) { FBlocks.push_back(FTokens.size()); },
        [&](TDeflateToken Token) {
            const std::size_t End = Position + Token.Length;
            if (End > Cut) {
                if (Position >= Cut)
                    FTokens.push_back(Token);
                else if (End - Cut >= ShortestMatch)
                    FTokens.push_back({static_cast<std::uint16_t>(End - Cut), Token.Distance});
                else
                    for (std::size_t At = Cut; At < End; ++At)
                        FTokens.push_back({1, FJoined[At]});
            }
            Position = End;
        });
    if (Position != FJoined.size())
        throw std::runtime_error("libdeflate's blocks do not hold its data");
    TDeflateBlockWriter::Write(FTokens, FBlocks, Output);
}

TLibdeflatePieceDeflater::TLastBlock TLibdeflatePieceDeflater::FindLastBlock(std::span<const std::uint8_t> Blocks)
{
    const auto Ignored = [](auto) {};
    return ReadBlocks(Blocks, Ignored, Ignored);
}

template <typename TOnBlock, typename TOnToken>
TLibdeflatePieceDeflater::TLastBlock TLibdeflatePieceDeflater::ReadBlocks(std::span<const std::uint8_t> Blocks, TOnBlock &&OnBlock, TOnToken &&OnToken)
{
    TBitReader Reader(Blocks);
    for (;;) {
        const std::size_t Start = Reader.Position();
        OnBlock(Start);
        const bool Last = Reader.Read(1) != 0;
        switch (Reader.Read(2)) {
        case StoredBlock: {
            Reader.SkipToByte();
            const std::uint32_t Length = Reader.Read(16);
            if ((Reader.Read(16) ^ Length) != 0xFFFF)
                throw std::runtime_error("libdeflate wrote a stored block whose length is not checked");
            for (std::uint32_t Byte = 0; Byte < Length; ++Byte)
                OnToken(TDeflateToken{1, static_cast<std::uint16_t>(Reader.Read(8))});
            break;
        }
        case FixedBlock:
            ReadTokens(Reader, FixedCodes().Literals, FixedCodes().Distances, OnToken);
            break;
        case DynamicBlock: {
            const TBlockCodes Codes = ReadCodes(Reader);
            ReadTokens(Reader, Codes.Literals, Codes.Distances, OnToken);
            break;
        }
        default:
            throw std::runtime_error("libdeflate wrote a block of no type");
        }
        if (Last) {
            const std::size_t End = Reader.Position();
            if ((End + 7) / 8 != Blocks.size())
                throw std::runtime_error("libdeflate's last block does not end its data");
            return {Start, static_cast<int>((8 - End % 8) % 8)};
        }
    }
}
