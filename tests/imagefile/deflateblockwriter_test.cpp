#include "imagefile/deflateblockwriter.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <random>

namespace {

using TBytes = std::vector<std::uint8_t>;

// The bytes a parse stands for, as LZ77 copies them: a match repeats, byte
// by byte, what lies Distance back, which it may overlap.
TBytes Expanded(const std::vector<TDeflateToken> &Tokens)
{
    TBytes Data;
    for (const TDeflateToken &Token : Tokens) {
        if (Token.Length == 1) {
            Data.push_back(static_cast<std::uint8_t>(Token.Distance));
            continue;
        }
        for (std::size_t Byte = 0; Byte < Token.Length; ++Byte)
            Data.push_back(Data[Data.size() - Token.Distance]);
    }
    return Data;
}

// zlib's raw inflate of the blocks, a last empty block put after them.
TBytes Inflated(TBytes Blocks, std::size_t Bytes)
{
    Blocks.insert(Blocks.end(), {0x03, 0x00});
    z_stream Stream{};
    EXPECT_EQ(inflateInit2(&Stream, -15), Z_OK);
    TBytes Data(Bytes + 1);
    Stream.next_in = Blocks.data();
    Stream.avail_in = static_cast<uInt>(Blocks.size());
    Stream.next_out = Data.data();
    Stream.avail_out = static_cast<uInt>(Data.size());
    EXPECT_EQ(inflate(&Stream, Z_FINISH), Z_STREAM_END) << (Stream.msg ? Stream.msg : "");
    EXPECT_EQ(Stream.avail_in, 0u);
    // Erased rather than resized: GCC cannot see that this only shrinks.
    Data.erase(Data.end() - static_cast<std::ptrdiff_t>(Stream.avail_out), Data.end());
    inflateEnd(&Stream);
    return Data;
}

struct TParse {
    const char *Name;
    std::vector<TDeflateToken> Tokens;
    std::vector<std::size_t> Blocks;
};

// A random parse: literals of every value, matches of every length and of
// distances up to the farthest, in blocks of uneven sizes (one empty).
TParse RandomParse()
{
    std::mt19937 Random(2718);
    TParse Parse{"Random", {}, {0}};
    std::size_t Bytes = 0;
    for (std::size_t Token = 0; Token < 200000; ++Token) {
        if (Bytes < 3 || Random() % 3 == 0) {
            Parse.Tokens.push_back({1, static_cast<std::uint16_t>(Random() % 256)});
            ++Bytes;
        } else {
            const auto Length = static_cast<std::uint16_t>(Random() % 2 == 0 ? 3 + Random() % 256 : 3 + Random() % 8);
            const std::size_t Farthest = std::min<std::size_t>(Bytes, 32768);
            const auto Distance = static_cast<std::uint16_t>(Random() % 4 == 0 ? Farthest : 1 + Random() % Farthest);
            Parse.Tokens.push_back({Length, Distance});
            Bytes += Length;
        }
        if (Random() % 20000 == 0)
            Parse.Blocks.push_back(Parse.Tokens.size());
    }
    Parse.Blocks.push_back(Parse.Blocks.back());
    Parse.Tokens.push_back({258, 1});
    Parse.Tokens.push_back({258, 32768});
    return Parse;
}

// Literals counted as Fibonacci numbers, whose Huffman code is as deep as
// its symbols are many: 25 symbols make codes of 24 bits, which must be cut
// to deflate's 15.
TParse SkewedParse()
{
    TParse Parse{"Skewed", {}, {0}};
    std::uint32_t Before = 1, Count = 1;
    for (std::uint16_t Symbol = 0; Symbol < 25; ++Symbol) {
        for (std::uint32_t Made = 0; Made < Count; ++Made)
            Parse.Tokens.push_back({1, Symbol});
        const std::uint32_t Next = Before + Count;
        Before = Count;
        Count = Next;
    }
    std::shuffle(Parse.Tokens.begin(), Parse.Tokens.end(), std::mt19937(5));
    return Parse;
}

class DeflateBlockWriter : public testing::TestWithParam<TParse> {};

TEST_P(DeflateBlockWriter, WritesBlocksThatZlibInflatesToTheParsedBytes)
{
    const TParse &Parse = GetParam();
    const TBytes Expected = Expanded(Parse.Tokens);
    std::vector<std::uint8_t> Blocks{0xAA}; // replaced
    TDeflateBlockWriter::Write(Parse.Tokens, Parse.Blocks, Blocks);
    ASSERT_GE(Blocks.size(), 4u);
    EXPECT_EQ(TBytes(Blocks.end() - 4, Blocks.end()), (TBytes{0x00, 0x00, 0xFF, 0xFF})) << "a sync flush ends them";
    EXPECT_TRUE(Inflated(Blocks, Expected.size()) == Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, DeflateBlockWriter,
    testing::Values(RandomParse(), SkewedParse(), TParse{"Empty", {}, {0}}, TParse{"OneLiteral", {{1, 'a'}}, {0}},
        TParse{"OneSymbolRepeated", std::vector<TDeflateToken>(5000, {1, 0}), {0, 2500}},
        TParse{"MatchesOfOneDistance", {{1, 7}, {258, 1}, {258, 1}, {3, 1}}, {0}}),
    [](const testing::TestParamInfo<TParse> &Info) { return std::string(Info.param.Name); });

} // namespace
