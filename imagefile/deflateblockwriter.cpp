/*
 * Encodes deflate tokens, split at given block starts, as non-final deflate blocks ending in a
 * sync flush. PlanBlock counts each block's symbols and builds length-limited Huffman codes with
 * CodeLengths. It run-length codes their lengths with RunsOfLengths and picks the fixed or the
 * dynamic code, whichever takes fewer bits. WriteBlock then sends the block through TBitWriter,
 * using reversed canonical codes from Codes. Write may merge the first two blocks, then ends the
 * output byte-aligned with an empty stored block.
 */
#include "imagefile/deflateblockwriter.h"

#include <algorithm>
#include <array>

namespace {

// 256 literals, the end of block and 29 length codes make 286 symbols; there are 30 distance codes
// and 19 code-length symbols.
constexpr std::size_t LiteralLengthSymbols = 286, DistanceSymbols = 30, CodeLengthSymbols = 19;
// Code-length code lengths are sent in 3 bits each, so they can be at most 7.
constexpr int MaxCodeBits = 15, MaxCodeLengthBits = 7;
constexpr std::uint16_t EndOfBlock = 256;

// Length code k covers LengthBase[k] through LengthBase[k] + 2^LengthExtraBits[k] - 1. Example:
// index 8, symbol 265, covers 11 and 12 with one extra bit.
constexpr std::array<std::uint16_t, 29> LengthBase{3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> LengthExtraBits{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Distances follow the same scheme. Example: index 4 covers 5 and 6 with one extra bit.
constexpr std::array<std::uint16_t, 30> DistanceBase{1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> DistanceExtraBits{0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which the code-length code's lengths are sent, so that trailing zeros can be left
// off.
constexpr std::array<std::uint8_t, CodeLengthSymbols> CodeLengthOrder{16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// The length code of each match length, 3 to 258 (258 has a code of its
// own, though 284's range reaches it).
const std::array<std::uint8_t, 259> &LengthCodes()
{
    // Built once. Index 27 (227, 5 extra bits) fills through 258 under the 259 cap, then index 28
    // overwrites 258. Entries 0 to 2 stay 0 and are not valid match lengths.
    static const std::array<std::uint8_t, 259> Codes = [] {
        std::array<std::uint8_t, 259> Made{};
        for (std::size_t Code = 0; Code < LengthBase.size(); ++Code)
            for (std::size_t Length = LengthBase[Code]; Length < std::min<std::size_t>(259, LengthBase[Code] + (std::size_t{1} << LengthExtraBits[Code])); ++Length)
                Made[Length] = static_cast<std::uint8_t>(Code);
        return Made;
    }();
    return Codes;
}

std::size_t DistanceCode(std::uint16_t Distance)
{
    // upper_bound finds the first base above Distance, and the code is the one before it. Example:
    // 6 finds 7 at index 5, giving code 4. Distance must be at least 1.
    return static_cast<std::size_t>(std::upper_bound(DistanceBase.begin(), DistanceBase.end(), Distance) - DistanceBase.begin()) - 1;
}

// Appends bits, the first in a byte's lowest bit, as deflate orders them.
class TBitWriter {
public:
    explicit TBitWriter(std::vector<std::uint8_t> &Output) : FOutput(Output) {}

    void Write(std::uint32_t Bits, int Count)
    {
        // Bits must have nothing set at or above Count, or it would corrupt the next write. At
        // most 7 bits stay pending between calls, so a 32-bit write fits in the 64-bit buffer.
        FBits |= std::uint64_t{Bits} << FCount;
        FCount += Count;
        while (FCount >= 8) {
            FOutput.push_back(static_cast<std::uint8_t>(FBits));
            FBits >>= 8;
            FCount -= 8;
        }
    }
    void WriteToByte()
    {
        // Pads with zero bits to the next byte; does nothing when already aligned.
        if (FCount > 0)
            Write(0, 8 - FCount);
    }

private:
    std::vector<std::uint8_t> &FOutput;
    std::uint64_t FBits = 0;
    int FCount = 0;
};

// The lengths of the shortest prefix code of Counts' symbols whose codes
// are at most MaxBits long. A code of fewer than two symbols gets a second,
// so that every code is complete, as zlib's inflate requires.
std::vector<std::uint8_t> CodeLengths(std::span<const std::uint32_t> Counts, int MaxBits)
{
    std::vector<std::uint64_t> Weights(Counts.begin(), Counts.end());
    // Symbols from 0 upward get at least weight one until two are used. Example: only symbol 5
    // used gives symbols 0 and 5 one-bit codes.
    for (std::size_t Symbol = 0; std::ranges::count_if(Weights, [](std::uint64_t Weight) { return Weight > 0; }) < 2; ++Symbol)
        Weights[Symbol] = std::max<std::uint64_t>(Weights[Symbol], 1);
    std::vector<std::size_t> Leaves;
    for (std::size_t Symbol = 0; Symbol < Weights.size(); ++Symbol)
        if (Weights[Symbol] > 0)
            Leaves.push_back(Symbol);
    // A stable sort keeps tied symbols in index order, so the same counts always give the same
    // lengths.
    std::ranges::stable_sort(Leaves, [&](std::size_t A, std::size_t B) { return Weights[A] < Weights[B]; });
    // Huffman's tree by two queues: the leaves, lightest first, and the
    // nodes made, which come in order of weight.
    const std::size_t LeafCount = Leaves.size(), NodeCount = 2 * LeafCount - 1;
    std::vector<std::uint64_t> Weight(NodeCount);
    std::vector<std::size_t> Parent(NodeCount);
    for (std::size_t Leaf = 0; Leaf < LeafCount; ++Leaf)
        Weight[Leaf] = Weights[Leaves[Leaf]];
    std::size_t NextLeaf = 0, NextNode = LeafCount;
    const auto Lightest = [&](std::size_t Made) {
        // Takes the next leaf or the next made node, whichever is lighter, preferring the leaf on
        // a tie. NextNode >= Made means no made node is waiting yet.
        if (NextLeaf < LeafCount && (NextNode >= Made || Weight[NextLeaf] <= Weight[NextNode]))
            return NextLeaf++;
        return NextNode++;
    };
    // Made nodes come in order of weight, and the last one made is the root.
    for (std::size_t Made = LeafCount; Made < NodeCount; ++Made) {
        const std::size_t First = Lightest(Made), Second = Lightest(Made);
        Weight[Made] = Weight[First] + Weight[Second];
        Parent[First] = Parent[Second] = Made;
    }
    std::vector<std::size_t> Depth(NodeCount, 0);
    std::vector<std::size_t> CountOfLength(std::max<std::size_t>(LeafCount, static_cast<std::size_t>(MaxBits)) + 1, 0);
    // Every parent has a larger index than its children, so walking down from the root sets a
    // parent's depth before its children's; the root stays at 0.
    for (std::size_t Node = NodeCount - 1; Node-- > 0;)
        Depth[Node] = Depth[Parent[Node]] + 1;
    for (std::size_t Leaf = 0; Leaf < LeafCount; ++Leaf)
        ++CountOfLength[Depth[Leaf]];
    // Codes too long are shortened to MaxBits, then codes of MaxBits taken
    // out one by one, a shorter code split in two for each, until the
    // lengths make a complete code again.
    const auto Max = static_cast<std::size_t>(MaxBits);
    // Folding long codes into MaxBits overfills the code, making Total larger than 2^Max.
    for (std::size_t Length = Max + 1; Length < CountOfLength.size(); ++Length) {
        CountOfLength[Max] += CountOfLength[Length];
        CountOfLength[Length] = 0;
    }
    // Total is the sum of 2^-length scaled by 2^Max; a complete code sums to exactly 2^Max.
    std::uint64_t Total = 0;
    for (std::size_t Length = 1; Length <= Max; ++Length)
        Total += std::uint64_t{CountOfLength[Length]} << (Max - Length);
    // Each pass lowers Total by one: removing a MaxBits code takes off 1, and splitting a code
    // into two one bit longer keeps its share. Example: leaves at depths 1, 2, 3, 3 with MaxBits 2
    // fold to counts 1 and 3, Total 5. One pass splits the 1-bit code, giving four 2-bit codes,
    // Total 4.
    while (Total != std::uint64_t{1} << Max) {
        --CountOfLength[Max];
        for (std::size_t Length = Max - 1; Length > 0; --Length)
            if (CountOfLength[Length] > 0) {
                --CountOfLength[Length];
                CountOfLength[Length + 1] += 2;
                break;
            }
        --Total;
    }
    // The longest codes to the lightest symbols.
    std::vector<std::uint8_t> Lengths(Counts.size(), 0);
    std::size_t Leaf = 0;
    // Leaves are sorted lightest first, so they take lengths from Max down; unused symbols keep
    // length 0.
    for (std::size_t Length = Max; Length > 0; --Length)
        for (std::size_t Count = 0; Count < CountOfLength[Length]; ++Count)
            Lengths[Leaves[Leaf++]] = static_cast<std::uint8_t>(Length);
    return Lengths;
}

// The canonical codes of Lengths, each reversed, as the bits are written.
std::vector<std::uint16_t> Codes(std::span<const std::uint8_t> Lengths)
{
    std::array<std::uint16_t, MaxCodeBits + 1> CountOfLength{};
    for (const std::uint8_t Length : Lengths)
        if (Length > 0)
            ++CountOfLength[Length];
    std::array<std::uint16_t, MaxCodeBits + 1> First{};
    std::uint32_t Code = 0;
    for (std::size_t Length = 1; Length <= MaxCodeBits; ++Length) {
        // The codes of one length follow on from those of the length before. Example: lengths 2,
        // 1, 3, 3 give 10, 0, 110, 111.
        Code = (Code + CountOfLength[Length - 1]) << 1;
        First[Length] = static_cast<std::uint16_t>(Code);
    }
    std::vector<std::uint16_t> Made(Lengths.size(), 0);
    for (std::size_t Symbol = 0; Symbol < Lengths.size(); ++Symbol)
        if (const std::uint8_t Length = Lengths[Symbol]; Length > 0) {
            const std::uint16_t Value = First[Length]++;
            std::uint16_t Reversed = 0;
            // TBitWriter sends the lowest bit first, while a Huffman code is read from its most
            // significant bit, so each code is bit-reversed.
            for (std::uint8_t Bit = 0; Bit < Length; ++Bit)
                Reversed = static_cast<std::uint16_t>(Reversed | ((Value >> Bit & 1u) << (Length - 1 - Bit)));
            Made[Symbol] = Reversed;
        }
    return Made;
}

struct TCodeLengthSymbol {
    // Symbol is 0 to 18; Extra is the value sent in ExtraBits bits after its code.
    std::uint8_t Symbol, Extra, ExtraBits;
};

// The code lengths of a dynamic block's header, runs of them shortened with
// the symbols 16 (the last length again), 17 and 18 (runs of zeros).
std::vector<TCodeLengthSymbol> RunsOfLengths(std::span<const std::uint8_t> Lengths)
{
    std::vector<TCodeLengthSymbol> Symbols;
    for (std::size_t At = 0; At < Lengths.size();) {
        const std::uint8_t Length = Lengths[At];
        std::size_t Run = 1;
        while (At + Run < Lengths.size() && Lengths[At + Run] == Length)
            ++Run;
        At += Run;
        if (Length == 0) {
            // Symbol 18 sends 11 to 138 zeros and 17 sends 3 to 10. Example: 140 zeros give 18
            // with extra 127, then two plain zeros.
            for (; Run >= 11; Run -= std::min<std::size_t>(Run, 138))
                Symbols.push_back({18, static_cast<std::uint8_t>(std::min<std::size_t>(Run, 138) - 11), 7});
            if (Run >= 3) {
                Symbols.push_back({17, static_cast<std::uint8_t>(Run - 3), 3});
                Run = 0;
            }
        } else {
            Symbols.push_back({Length, 0, 0});
            // Symbol 16 repeats the length just sent 3 to 6 times. Example: eight 5s give 5, 16
            // with extra 3, then one more 5.
            for (--Run; Run >= 3; Run -= std::min<std::size_t>(Run, 6))
                Symbols.push_back({16, static_cast<std::uint8_t>(std::min<std::size_t>(Run, 6) - 3), 2});
        }
        for (; Run > 0; --Run)
            Symbols.push_back({Length, 0, 0});
    }
    return Symbols;
}

struct TBlockCodes {
    std::vector<std::uint8_t> LiteralLengths, DistanceLengths;
};

TBlockCodes FixedCodes()
{
    // The fixed code: literals 0 to 143 take 8 bits, 144 to 255 take 9, 256 to 279 take 7, 280 to
    // 287 take 8, and every distance takes 5.
    TBlockCodes Codes{std::vector<std::uint8_t>(288, 8), std::vector<std::uint8_t>(DistanceSymbols, 5)};
    std::fill(Codes.LiteralLengths.begin() + 144, Codes.LiteralLengths.begin() + 256, std::uint8_t{9});
    std::fill(Codes.LiteralLengths.begin() + 256, Codes.LiteralLengths.begin() + 280, std::uint8_t{7});
    return Codes;
}

// The bits of the block's symbols under Codes, their extra bits included.
std::uint64_t SymbolBits(const std::array<std::uint32_t, LiteralLengthSymbols> &LiteralLengthCounts,
    const std::array<std::uint32_t, DistanceSymbols> &DistanceCounts, const TBlockCodes &Codes)
{
    std::uint64_t Bits = 0;
    for (std::size_t Symbol = 0; Symbol < LiteralLengthSymbols; ++Symbol)
        Bits += std::uint64_t{LiteralLengthCounts[Symbol]} *
            (Codes.LiteralLengths[Symbol] + (Symbol > EndOfBlock ? LengthExtraBits[Symbol - EndOfBlock - 1] : 0u));
    for (std::size_t Symbol = 0; Symbol < DistanceSymbols; ++Symbol)
        Bits += std::uint64_t{DistanceCounts[Symbol]} * (Codes.DistanceLengths[Symbol] + DistanceExtraBits[Symbol]);
    return Bits;
}

// A block's codes, chosen for its symbols, and its size in bits.
struct TBlockPlan {
    TBlockCodes Dynamic;
    // How many literal/length, distance and code-length lengths are sent, trailing zeros dropped.
    std::size_t LiteralLengthCount, DistanceCount, OrderCount;
    std::vector<TCodeLengthSymbol> Runs;
    std::vector<std::uint8_t> RunLengths;
    bool UseFixed;
    // The block's total size, including its 3-bit header, under the cheaper code.
    std::uint64_t Bits;
};

TBlockPlan PlanBlock(std::span<const TDeflateToken> Tokens)
{
    std::array<std::uint32_t, LiteralLengthSymbols> LiteralLengthCounts{};
    std::array<std::uint32_t, DistanceSymbols> DistanceCounts{};
    for (const TDeflateToken &Token : Tokens)
        if (Token.Length == 1)
            ++LiteralLengthCounts[Token.Distance];
        else {
            ++LiteralLengthCounts[EndOfBlock + 1u + LengthCodes()[Token.Length]];
            ++DistanceCounts[DistanceCode(Token.Distance)];
        }
    // Counted once so the end-of-block symbol always gets a code.
    LiteralLengthCounts[EndOfBlock] = 1;

    TBlockPlan Plan{{CodeLengths(LiteralLengthCounts, MaxCodeBits), CodeLengths(DistanceCounts, MaxCodeBits)}, LiteralLengthSymbols,
        DistanceSymbols, CodeLengthSymbols, {}, {}, false, 0};
    // Deflate needs at least 257 literal/length lengths and 1 distance length.
    while (Plan.LiteralLengthCount > EndOfBlock + 1u && Plan.Dynamic.LiteralLengths[Plan.LiteralLengthCount - 1] == 0)
        --Plan.LiteralLengthCount;
    while (Plan.DistanceCount > 1 && Plan.Dynamic.DistanceLengths[Plan.DistanceCount - 1] == 0)
        --Plan.DistanceCount;
    std::vector<std::uint8_t> HeaderLengths(Plan.Dynamic.LiteralLengths.begin(),
        Plan.Dynamic.LiteralLengths.begin() + static_cast<std::ptrdiff_t>(Plan.LiteralLengthCount));
    HeaderLengths.insert(HeaderLengths.end(), Plan.Dynamic.DistanceLengths.begin(),
        Plan.Dynamic.DistanceLengths.begin() + static_cast<std::ptrdiff_t>(Plan.DistanceCount));
    Plan.Runs = RunsOfLengths(HeaderLengths);
    std::array<std::uint32_t, CodeLengthSymbols> RunCounts{};
    for (const TCodeLengthSymbol &Run : Plan.Runs)
        ++RunCounts[Run.Symbol];
    Plan.RunLengths = CodeLengths(RunCounts, MaxCodeLengthBits);
    // At least four code-length lengths are always sent.
    while (Plan.OrderCount > 4 && Plan.RunLengths[CodeLengthOrder[Plan.OrderCount - 1]] == 0)
        --Plan.OrderCount;
    // HLIT and HDIST take 5 bits and HCLEN takes 4, plus 3 bits for each code-length length sent.
    std::uint64_t HeaderBits = 5 + 5 + 4 + 3 * Plan.OrderCount;
    for (const TCodeLengthSymbol &Run : Plan.Runs)
        HeaderBits += Plan.RunLengths[Run.Symbol] + Run.ExtraBits;

    static const TBlockCodes Fixed = FixedCodes();
    const std::uint64_t FixedBits = SymbolBits(LiteralLengthCounts, DistanceCounts, Fixed);
    const std::uint64_t DynamicBits = HeaderBits + SymbolBits(LiteralLengthCounts, DistanceCounts, Plan.Dynamic);
    // On a tie the fixed code wins, since it needs no table.
    Plan.UseFixed = FixedBits <= DynamicBits;
    constexpr std::uint64_t BlockHeaderBits = 3;
    Plan.Bits = BlockHeaderBits + std::min(FixedBits, DynamicBits);
    return Plan;
}

void WriteBlock(std::span<const TDeflateToken> Tokens, const TBlockPlan &Plan, TBitWriter &Writer)
{
    static const TBlockCodes Fixed = FixedCodes();
    const TBlockCodes &Chosen = Plan.UseFixed ? Fixed : Plan.Dynamic;
    constexpr std::uint32_t FixedBlock = 1, DynamicBlock = 2;
    // Every block is written non-final, so the stream goes on after the closing sync flush.
    Writer.Write(0, 1); // not the last block
    Writer.Write(Plan.UseFixed ? FixedBlock : DynamicBlock, 2);
    if (!Plan.UseFixed) {
        // Each count is sent less its smallest allowed value: 257, 1 and 4.
        Writer.Write(static_cast<std::uint32_t>(Plan.LiteralLengthCount - 257), 5);
        Writer.Write(static_cast<std::uint32_t>(Plan.DistanceCount - 1), 5);
        Writer.Write(static_cast<std::uint32_t>(Plan.OrderCount - 4), 4);
        for (std::size_t Index = 0; Index < Plan.OrderCount; ++Index)
            Writer.Write(Plan.RunLengths[CodeLengthOrder[Index]], 3);
        const std::vector<std::uint16_t> RunCodes = Codes(Plan.RunLengths);
        for (const TCodeLengthSymbol &Run : Plan.Runs) {
            Writer.Write(RunCodes[Run.Symbol], Plan.RunLengths[Run.Symbol]);
            Writer.Write(Run.Extra, Run.ExtraBits);
        }
    }
    const std::vector<std::uint16_t> LiteralLengthCodes = Codes(Chosen.LiteralLengths), DistanceCodes = Codes(Chosen.DistanceLengths);
    for (const TDeflateToken &Token : Tokens) {
        if (Token.Length == 1) {
            Writer.Write(LiteralLengthCodes[Token.Distance], Chosen.LiteralLengths[Token.Distance]);
            continue;
        }
        // Example: length 12 at distance 6 sends symbol 265 with extra bit 1, then distance code 4
        // with extra bit 1.
        const std::size_t Length = LengthCodes()[Token.Length], Distance = DistanceCode(Token.Distance);
        Writer.Write(LiteralLengthCodes[EndOfBlock + 1 + Length], Chosen.LiteralLengths[EndOfBlock + 1 + Length]);
        Writer.Write(static_cast<std::uint32_t>(Token.Length - LengthBase[Length]), LengthExtraBits[Length]);
        Writer.Write(DistanceCodes[Distance], Chosen.DistanceLengths[Distance]);
        Writer.Write(static_cast<std::uint32_t>(Token.Distance - DistanceBase[Distance]), DistanceExtraBits[Distance]);
    }
    Writer.Write(LiteralLengthCodes[EndOfBlock], Chosen.LiteralLengths[EndOfBlock]);
}

} // namespace

void TDeflateBlockWriter::Write(std::span<const TDeflateToken> Tokens, std::span<const std::size_t> Blocks, std::vector<std::uint8_t> &Output)
{
    std::vector<std::span<const TDeflateToken>> Parts;
    for (std::size_t Block = 0; Block < Blocks.size(); ++Block) {
        // Each block runs from its start to the next start, or to the end of Tokens. A part that
        // would be empty is skipped.
        const std::size_t End = Block + 1 < Blocks.size() ? Blocks[Block + 1] : Tokens.size();
        if (End > Blocks[Block])
            Parts.push_back(Tokens.subspan(Blocks[Block], End - Blocks[Block]));
    }
    std::vector<TBlockPlan> Plans;
    for (const std::span<const TDeflateToken> Part : Parts)
        Plans.push_back(PlanBlock(Part));
    // The first block may be the end of one cut short (a compressor's block
    // that began before Tokens): it joins the next where their symbols take
    // no more bits under one code than under two.
    if (Parts.size() >= 2) {
        // Parts[0] ends where Parts[1] begins, so together they form one contiguous span.
        const std::span<const TDeflateToken> Joined(Parts[0].data(), Parts[0].size() + Parts[1].size());
        // The merge also happens on equal bits, leaving one block fewer.
        if (TBlockPlan Plan = PlanBlock(Joined); Plan.Bits <= Plans[0].Bits + Plans[1].Bits) {
            Parts.erase(Parts.begin());
            Plans.erase(Plans.begin());
            Parts[0] = Joined;
            Plans[0] = std::move(Plan);
        }
    }
    // Output is replaced, not appended to.
    Output.clear();
    TBitWriter Writer(Output);
    for (std::size_t Part = 0; Part < Parts.size(); ++Part)
        WriteBlock(Parts[Part], Plans[Part], Writer);
    // A sync flush's empty stored block: its header, then LEN and NLEN.
    Writer.Write(0, 3);
    // A stored block's LEN begins on a byte boundary, so the bits are padded first.
    Writer.WriteToByte();
    // LEN 0 in little-endian order, then its complement; the output ends on a whole byte.
    Output.insert(Output.end(), {0x00, 0x00, 0xFF, 0xFF});
}
