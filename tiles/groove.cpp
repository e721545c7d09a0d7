#include "tiles/groove.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>

TGroove DrawGroove(TRandomGenerator &Generator)
{
    TGroove Groove{};
    Groove.SrcSide = static_cast<std::uint8_t>(Generator.Random(4));
    do
        Groove.DestSide = static_cast<std::uint8_t>(Generator.Random(4));
    while (Groove.DestSide == Groove.SrcSide);
    Groove.SrcPos = static_cast<std::uint8_t>(Generator.Random(TileUnits));
    Groove.DestPos = static_cast<std::uint8_t>(Generator.Random(TileUnits));
    return Groove;
}

namespace {

constexpr std::uint32_t Sides = 4;

// The draw that DrawGroove takes next, and the start side it compares the
// end side with.
struct TGrooveStep {
    enum { StartSide, EndSide, StartPos, EndPos } Next = StartSide;
    int Start = 0;
};

// Follows DrawGroove's draws over Word; true where it ends a groove.
bool TakeWord(TGrooveStep &Step, std::uint32_t Word)
{
    const std::uint32_t N = Step.Next == TGrooveStep::StartSide || Step.Next == TGrooveStep::EndSide ? Sides : TileUnits;
    if (TRandomGenerator::Rejects(Word, N))
        return false;
    switch (Step.Next) {
    case TGrooveStep::StartSide:
        Step.Start = TRandomGenerator::DrawOf(Word, Sides);
        Step.Next = TGrooveStep::EndSide;
        return false;
    case TGrooveStep::EndSide:
        if (TRandomGenerator::DrawOf(Word, Sides) != Step.Start)
            Step.Next = TGrooveStep::StartPos;
        return false;
    case TGrooveStep::StartPos:
        Step.Next = TGrooveStep::EndPos;
        return false;
    case TGrooveStep::EndPos:
        Step.Next = TGrooveStep::StartSide;
        return true;
    }
    return false;
}

} // namespace

namespace {

// What a run of eight words does to the search for an end side that begins
// at word Search of the run: the grooves whose end side it holds, and where
// the search for the next begins in the run after. An end side is the first
// word after the start side whose side differs from the word before (every
// word between repeats the start side), which bit N of Changes tells of word
// N; the next groove starts three words after it, after its positions.
struct TRunStep {
    std::uint8_t NextSearch;
    std::uint8_t Grooves;
};

constexpr int RunWords = 8;
constexpr int GroovesInARun = 2;
constexpr int SearchesAfterARun = 4;

constexpr std::array<std::array<TRunStep, 256>, SearchesAfterARun> RunSteps = [] {
    std::array<std::array<TRunStep, 256>, SearchesAfterARun> Steps{};
    for (int Search = 0; Search < SearchesAfterARun; ++Search)
        for (int Changes = 0; Changes < 256; ++Changes) {
            int At = Search, Grooves = 0;
            while (At < RunWords) {
                const int Rest = Changes >> At;
                if (Rest == 0) {
                    At = RunWords;
                    break;
                }
                At += std::countr_zero(static_cast<unsigned>(Rest)) + 4;
                ++Grooves;
            }
            Steps[Search][Changes] = {static_cast<std::uint8_t>(At - RunWords), static_cast<std::uint8_t>(Grooves)};
        }
    return Steps;
}();

// From Index, a groove's start, takes whole grooves up to Count of them,
// eight words at a time, and returns where it stopped in the search for an
// end side, Step's. Words must hold no word that a position's draw could
// reject.
std::size_t TakeWholeGrooves(std::span<const std::uint32_t> Words, std::size_t Index, std::uint64_t &Count, TGrooveStep &Step)
{
    // Whether each word's side differs from the word's before, a byte a
    // word, which vectorises, and read eight at a time as the bits of one.
    std::array<std::uint8_t, 624> Changes;
    Changes[0] = 0;
    for (std::size_t Word = 1; Word < Words.size(); ++Word)
        Changes[Word] = TRandomGenerator::DrawOf(Words[Word], Sides) != TRandomGenerator::DrawOf(Words[Word - 1], Sides);
    static_assert(std::endian::native == std::endian::little, "the bytes of a run are read as a little-endian word");
    std::size_t Run = Index + 1;
    std::uint8_t Search = 0;
    // A run's grooves end within three words after it. The search stops
    // with a groove still to take, whose start side it has read.
    while (Count > GroovesInARun && Run + RunWords + 3 <= Words.size()) {
        std::uint64_t Bytes;
        std::memcpy(&Bytes, &Changes[Run], sizeof Bytes);
        // Byte N's bit to bit 56 + N, each by a shift of its own.
        const auto Bits = static_cast<std::uint8_t>((Bytes * 0x0102040810204080u) >> 56);
        const TRunStep Taken = RunSteps[Search][Bits];
        Count -= Taken.Grooves;
        Search = Taken.NextSearch;
        Run += RunWords;
    }
    // The word before the search repeats the start side, or is it.
    const std::size_t Stop = Run + Search;
    Step = {TGrooveStep::EndSide, TRandomGenerator::DrawOf(Words[Stop - 1], Sides)};
    return Stop;
}

} // namespace

void SkipGrooves(TRandomGenerator &Generator, std::uint64_t Count)
{
    TGrooveStep Step;
    while (Count > 0) {
        const std::span<const std::uint32_t> Words = Generator.PeekWords();
        std::size_t Index = 0;
        while (Count > 0 && Index < Words.size() && Step.Next != TGrooveStep::StartSide)
            if (TakeWord(Step, Words[Index++]))
                --Count;
        // A rejection comes once in some 270 million words: a block that
        // holds one is followed a word at a time.
        std::uint32_t Rejected = 0;
        for (const std::uint32_t Word : Words)
            Rejected |= TRandomGenerator::Rejects(Word, TileUnits);
        if (Count > 0 && Index < Words.size() && !Rejected)
            Index = TakeWholeGrooves(Words, Index, Count, Step);
        while (Count > 0 && Index < Words.size())
            if (TakeWord(Step, Words[Index++]))
                --Count;
        Generator.Discard(Index);
    }
}

namespace {

// On the left and top sides the groove starts one pixel in but ends on the
// edge; on the bottom and right sides both ends lie one pixel beyond the last
// pixel.
TSimpleCoords2D PointOnSide(std::uint8_t Side, std::uint8_t Pos, TExtended NearEdge)
{
    const TExtended FarEdge = TileUnits;
    switch (Side) {
    case LeftSide:
        return {NearEdge, static_cast<TExtended>(Pos)};
    case TopSide:
        return {static_cast<TExtended>(Pos), NearEdge};
    case BottomSide:
        return {static_cast<TExtended>(Pos), FarEdge};
    default:
        return {FarEdge, static_cast<TExtended>(Pos)};
    }
}

} // namespace

TSimpleCoords2D GrooveStart(TGroove Groove)
{
    return PointOnSide(Groove.SrcSide, Groove.SrcPos, 1);
}

TSimpleCoords2D GrooveEnd(TGroove Groove)
{
    return PointOnSide(Groove.DestSide, Groove.DestPos, 0);
}
