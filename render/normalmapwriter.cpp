#include "render/normalmapwriter.h"

#include "platform/runtime/processors.h"
#include "platform/runtime/vectorclones.h"
#include "render/bandrenderer.h"
#include "render/mapkinds.h"
#include "render/rowheights.h"
#include "render/roundedsample.h"
#include "tiles/tileengine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// Heights of 0 and 1 are exact (the band, the clamp), and so is a tile's
// top, the clamp's 1 lowered. Bitwise operators rather than logical ones,
// which would branch, so that the loops that ask are vector code.
bool IsExactHeight(double Height)
{
    return (Height == 0) | (Height == 1);
}

bool IsExactHeight(double Height, double Top)
{
    return (Height == 0) | (Height == 1) | (Height == Top);
}

// A / B rounded to nearest, ties to even, from Reciprocal, 1 / B so
// rounded, in a multiplication and two fused multiply-adds rather than a
// division, which takes several times as long: the estimate A Reciprocal
// lies within an ulp of the quotient, A - B Estimate is then exact, and the
// estimate corrected by it is the quotient rounded (Markstein's theorem).
INLINED_IN_CLONES double QuotientByReciprocal(double A, double B, double Reciprocal)
{
    const double Estimate = A * Reciprocal;
    const double Remainder = std::fma(-Estimate, B, A);
    return std::fma(Remainder, Reciprocal, Estimate);
}

// Each normal's values before rounding, in double: (-gx / l + 1) 127.5,
// (Sign gy / l + 1) 127.5 and (1 / l + 1) 127.5, the quotients by
// QuotientByReciprocal where the processor has fused multiply-adds.
template <bool Fused>
INLINED_IN_CLONES void NormalValues(const double *Left, const double *Right, const double *Above, const double *Below,
    std::size_t Count, double Scale, double Sign, double *Red, double *Green, double *Blue)
{
    for (std::size_t K = 0; K < Count; ++K) {
        const double GradientX = (Right[K] - Left[K]) * Scale;
        const double GradientY = (Below[K] - Above[K]) * Scale;
        const double Length = std::sqrt(GradientX * GradientX + GradientY * GradientY + 1);
        const double Reciprocal = 1 / Length;
        if constexpr (Fused) {
            Red[K] = (QuotientByReciprocal(-GradientX, Length, Reciprocal) + 1) * 127.5;
            Green[K] = (QuotientByReciprocal(Sign * GradientY, Length, Reciprocal) + 1) * 127.5;
        } else {
            Red[K] = (-GradientX / Length + 1) * 127.5;
            Green[K] = (Sign * GradientY / Length + 1) * 127.5;
        }
        Blue[K] = (Reciprocal + 1) * 127.5;
    }
}

// Whether fused multiply-adds are instructions here: on Linux the
// processor is asked (the clones below the v3 level call glibc's fma, exact
// and using the instruction where there is one); elsewhere only where the
// build targets them, as another C library's fma may be neither fast nor
// exact.
bool HasFusedMultiplyAdd()
{
#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__)
    static const bool Has = __builtin_cpu_supports("fma");
    return Has;
#elif defined(__FMA__) || defined(__ARM_FEATURE_FMA)
    return true;
#else
    return false;
#endif
}

} // namespace

// The exact heights of the three rows around the one whose normals are being
// made, each computed once, on first use: the pixels of a groove along a row
// or a column meet exact ties all along it. A row is found by its number, so
// that the rows above the first and below the last, which wrap around, are
// kept as well as any.
class TNormalMapWriter::TRows {
public:
    TRows(const TExactHeight &Exact, const TTileTops &Tops, std::int64_t Width, std::int64_t Height)
        : FExact(Exact), FTops(Tops), FWidth(Width), FHeight(Height)
    {
        if (FTops)
            for (TRow &Row : FTopRows)
                Row.Heights.resize(static_cast<std::size_t>(Width));
    }

    // Makes room for the rows around row Y, keeping those of them it holds,
    // and takes their tiles' tops.
    void Centre(std::int64_t Y)
    {
        FNeeded = {Wrapped(Y - 1), Y, Wrapped(Y + 1)};
        if (FTops)
            for (std::size_t Row = 0; Row < 3; ++Row)
                FTopsOf[Row] = TopRowOf(FNeeded[Row]).data();
    }

    // The tops of the rows above, at and below the centre, from X on; null
    // where every top is 1.
    const double *TopsAbove(std::size_t X) const { return TopsOf(0, X); }
    const double *TopsAt(std::size_t X) const { return TopsOf(1, X); }
    const double *TopsBelow(std::size_t X) const { return TopsOf(2, X); }

    // The exact height of pixel (X, Y), whose height handed over is Handed:
    // that one itself where it is 0 or 1, which are exact.
    double At(std::int64_t X, std::int64_t Y, double Handed)
    {
        if (IsExactHeight(Handed))
            return Handed;
        std::vector<double> &Row = RowOf(Y);
        double &Height = Row[static_cast<std::size_t>(X)];
        if (std::isnan(Height))
            Height = FExact(X, Y);
        return Height;
    }

    std::int64_t Wrapped(std::int64_t Y) const { return (Y + FHeight) % FHeight; }

private:
    struct TRow {
        std::int64_t Y = -1;
        std::vector<double> Heights;
    };

    const double *TopsOf(std::size_t Row, std::size_t X) const { return FTops ? FTopsOf[Row] + X : nullptr; }

    // One of Rows not needed around the centre row, for row Y.
    TRow &FreeRow(std::array<TRow, 3> &Rows, std::int64_t Y)
    {
        TRow &Free = *std::find_if(Rows.begin(), Rows.end(), [this](const TRow &Row) { return std::find(FNeeded.begin(), FNeeded.end(), Row.Y) == FNeeded.end(); });
        Free.Y = Y;
        return Free;
    }

    std::vector<double> &RowOf(std::int64_t Y)
    {
        for (TRow &Row : FRows)
            if (Row.Y == Y)
                return Row.Heights;
        TRow &Free = FreeRow(FRows, Y);
        Free.Heights.assign(static_cast<std::size_t>(FWidth), std::numeric_limits<double>::quiet_NaN());
        return Free.Heights;
    }

    // The tops of row Y, each row taken once as the centre moves down.
    const std::vector<double> &TopRowOf(std::int64_t Y)
    {
        for (const TRow &Row : FTopRows)
            if (Row.Y == Y)
                return Row.Heights;
        TRow &Free = FreeRow(FTopRows, Y);
        FTops(Y, Free.Heights.data());
        return Free.Heights;
    }

    const TExactHeight &FExact;
    const TTileTops &FTops;
    std::int64_t FWidth, FHeight;
    std::array<std::int64_t, 3> FNeeded{};
    std::array<TRow, 3> FRows;
    std::array<TRow, 3> FTopRows;
    std::array<const double *, 3> FTopsOf{}; // above, at and below the centre
};

TNormalMapWriter::TNormalMapWriter(TImageEncoder &Encoder, std::int64_t Width, std::int64_t Height, double PixelsPerTile, TNormalSettings Settings,
    std::vector<double> LastRow, TExactHeight Exact, int BandRows, TThreadPool &Pool, TRenderCancel Cancel, TTileTops Tops)
    : FEncoder(Encoder), FWidth(Width), FHeight(Height), FSettings(Settings), FScale(Settings.Relief * PixelsPerTile / 60),
      // Each gradient is within twice the heights' error times k (and its
      // own rounding) of the exact one's; a unit normal's components move by
      // no more than the gradients do.
      FTolerance(RoundedSampleTolerance(127.5 * 2 * (2 * TTileEngine::HeightError * FScale * 1.001 + FScale * 1e-15))),
      FExact(std::move(Exact)), FTops(std::move(Tops)), FCancel(std::move(Cancel)), FPool(Pool)
{
    for (int Part = 0; Part < WorkerThreads(Width, BandRows, Pool.Threads()); ++Part)
        FExactRows.push_back(std::make_unique<TRows>(FExact, FTops, FWidth, FHeight));
    FBefore.resize(static_cast<std::size_t>(Width));
    FBefore.insert(FBefore.end(), LastRow.begin(), LastRow.end());
}

TNormalMapWriter::~TNormalMapWriter() = default;

int TNormalMapWriter::WorkerThreads(std::int64_t Width, int BandRows, int Threads)
{
    return static_cast<int>(std::clamp<std::int64_t>(Width * BandRows / PayingPartPixels, 1, UsableThreads(Threads)));
}

std::uint64_t TNormalMapWriter::MemoryBytes(std::int64_t Width, int BandRows, int Threads, bool Varied)
{
    const auto Rows = static_cast<std::uint64_t>(BandRows);
    // The first row, the window of the band and three rows more, the
    // normals, and each thread's exact rows and, for varied tiles, rows of
    // their tops.
    const std::uint64_t ThreadRows = Varied ? 6 : 3;
    return static_cast<std::uint64_t>(Width) *
        ((1 + Rows + 3) * sizeof(double) + Rows * 3 +
            ThreadRows * sizeof(double) * static_cast<std::uint64_t>(WorkerThreads(Width, BandRows, Threads)));
}

void TNormalMapWriter::WriteRows(const TBand &Band)
{
    const std::span<const double> Heights = Band.Heights;
    const std::int64_t FirstRow = Band.FirstRow;
    if (FirstRow != FNextRow)
        throw std::logic_error("normal map rows out of order");
    const auto Width = static_cast<std::size_t>(FWidth);
    const auto Rows = static_cast<std::int64_t>(Heights.size() / Width);
    if (FirstRow == 0)
        FFirstRow.assign(Heights.begin(), Heights.begin() + static_cast<std::ptrdiff_t>(Width));
    FNextRow = FirstRow + Rows;
    // Rows FirstRow - 2 and FirstRow - 1 kept from before, then the band's,
    // read where they lie; each row but the last of the band has its row
    // below.
    std::vector<const double *> Window{FBefore.data(), FBefore.data() + Width};
    for (std::int64_t Row = 0; Row < Rows; ++Row)
        Window.push_back(Heights.data() + static_cast<std::size_t>(Row) * Width);
    const std::int64_t First = std::max<std::int64_t>(FirstRow - 1, 0);
    WriteNormals(std::span(Window).subspan(static_cast<std::size_t>(First - (FirstRow - 2)) - 1), First, FNextRow - 1);
    // The band's last two rows, the last one before it where it has one row.
    if (Rows == 1)
        std::copy(FBefore.begin() + static_cast<std::ptrdiff_t>(Width), FBefore.end(), FBefore.begin());
    else
        std::copy(Heights.end() - static_cast<std::ptrdiff_t>(2 * Width), Heights.end() - static_cast<std::ptrdiff_t>(Width), FBefore.begin());
    std::copy(Heights.end() - static_cast<std::ptrdiff_t>(Width), Heights.end(), FBefore.begin() + static_cast<std::ptrdiff_t>(Width));
}

void TNormalMapWriter::Finish()
{
    const auto Width = static_cast<std::size_t>(FWidth);
    const std::vector<const double *> Window{FBefore.data(), FBefore.data() + Width, FFirstRow.data()};
    WriteNormals(Window, FHeight - 1, FHeight);
}

void TNormalMapWriter::WriteNormals(std::span<const double *const> Window, std::int64_t First, std::int64_t End)
{
    if (First >= End)
        return;
    const auto Width = static_cast<std::size_t>(FWidth);
    FNormals.resize(static_cast<std::size_t>(End - First) * Width * 3);
    // The rows split between the pool's threads where there are enough
    // pixels to pay.
    const auto Parts = static_cast<int>(std::clamp<std::int64_t>((End - First) * FWidth / PayingPartPixels, 1,
        std::min<std::int64_t>(static_cast<std::int64_t>(FExactRows.size()), End - First)));
    const auto LeftOf = [Width](std::size_t X) { return X == 0 ? Width - 1 : X - 1; };
    const auto RightOf = [Width](std::size_t X) { return X + 1 == Width ? 0 : X + 1; };
    FPool.Run(Parts, [&](int Part) {
        TRows &Exact = *FExactRows[static_cast<std::size_t>(Part)];
        std::array<std::int64_t, ChunkPixels> NeedsExact;
        for (std::int64_t Y = First + (End - First) * Part / Parts; Y < First + (End - First) * (Part + 1) / Parts; ++Y) {
            Exact.Centre(Y);
            const auto Index = static_cast<std::size_t>(Y - First) + 1;
            const double *Row = Window[Index], *Above = Window[Index - 1], *Below = Window[Index + 1];
            std::uint8_t *Out = FNormals.data() + static_cast<std::size_t>(Y - First) * Width * 3;
            for (std::size_t Start = 0; Start < Width; Start += ChunkPixels) {
                FCancel.ThrowIfRequested();
                const std::size_t Count = std::min(ChunkPixels, Width - Start);
                // The heights beside each pixel lie beside it in its row,
                // but for the first and last pixels, which take them from
                // across the image.
                const auto TopsOf = [&Exact](std::size_t LeftX, std::size_t RightX, std::size_t X) {
                    return std::array{Exact.TopsAt(LeftX), Exact.TopsAt(RightX), Exact.TopsAbove(X), Exact.TopsBelow(X)};
                };
                const std::size_t Inner = std::max<std::size_t>(Start, 1), InnerEnd = std::min(Start + Count, Width - 1);
                bool AnyNeedsExact = Inner < InnerEnd &&
                    MakeNormals(Row + Inner - 1, Row + Inner + 1, Above + Inner, Below + Inner, InnerEnd - Inner, Out + Inner * 3,
                        NeedsExact.data() + (Inner - Start), TopsOf(Inner - 1, Inner + 1, Inner));
                for (const std::size_t X : {std::size_t{0}, Width - 1})
                    if (X >= Start && X < Start + Count)
                        AnyNeedsExact |= MakeNormals(Row + LeftOf(X), Row + RightOf(X), Above + X, Below + X, 1, Out + X * 3, &NeedsExact[X - Start],
                            TopsOf(LeftOf(X), RightOf(X), X));
                if (!AnyNeedsExact)
                    continue;
                for (std::size_t K = 0; K < Count; ++K) {
                    if (!NeedsExact[K])
                        continue;
                    const std::size_t X = Start + K;
                    const auto At = static_cast<std::int64_t>(X);
                    const double ExactLeft = Exact.At(static_cast<std::int64_t>(LeftOf(X)), Y, Row[LeftOf(X)]);
                    const double ExactRight = Exact.At(static_cast<std::int64_t>(RightOf(X)), Y, Row[RightOf(X)]);
                    const double ExactAbove = Exact.At(At, Exact.Wrapped(Y - 1), Above[X]);
                    const double ExactBelow = Exact.At(At, Exact.Wrapped(Y + 1), Below[X]);
                    std::int64_t Unused = 0;
                    MakeNormals(&ExactLeft, &ExactRight, &ExactAbove, &ExactBelow, 1, Out + X * 3, &Unused, {});
                }
            }
        }
    });
    FEncoder.WriteRows(FNormals);
}

// Four or eight lanes where the processor has them, with fused
// multiply-adds (x86-64-v3 and v4 have both): the same roundings, in fewer
// instructions.
VECTOR_CLONES
bool TNormalMapWriter::MakeNormals(const double *Left, const double *Right, const double *Above, const double *Below, std::size_t Count,
    std::uint8_t *Channels, std::int64_t *NeedsExact, const std::array<const double *, 4> &Tops) const
{
    // Loops of plain arithmetic, which the compiler makes vector code.
    const double Sign = FSettings.Convention == TNormalConvention::OpenGl ? 1 : -1;
    std::array<std::array<double, ChunkPixels>, 3> Values;
    if (HasFusedMultiplyAdd())
        NormalValues<true>(Left, Right, Above, Below, Count, FScale, Sign, Values[0].data(), Values[1].data(), Values[2].data());
    else
        NormalValues<false>(Left, Right, Above, Below, Count, FScale, Sign, Values[0].data(), Values[1].data(), Values[2].data());
    // Each channel in a loop of its own and in arrays that nothing else may
    // alias, then R, G and B interleaved; a pixel lies near a tie where its
    // channel farthest from its rounding does.
    std::array<std::array<std::uint8_t, ChunkPixels>, 3> Bytes;
    std::array<double, ChunkPixels> Farthest;
    for (std::size_t Channel = 0; Channel < 3; ++Channel) {
        for (std::size_t K = 0; K < Count; ++K) {
            const double Value = Values[Channel][K];
            const double Rounded = RoundedSample(Value);
            const double Distance = std::abs(Value - Rounded);
            Farthest[K] = Channel == 0 ? Distance : std::max(Farthest[K], Distance);
            Bytes[Channel][K] = static_cast<std::uint8_t>(Rounded);
        }
    }
    for (std::size_t K = 0; K < Count; ++K) {
        Channels[K * 3] = Bytes[0][K];
        Channels[K * 3 + 1] = Bytes[1][K];
        Channels[K * 3 + 2] = Bytes[2][K];
    }
    // A normal made of exact heights alone is exact, ties and all, as on
    // the flat parts.
    std::int64_t Any = 0;
    if (Tops[0] == nullptr) {
        for (std::size_t K = 0; K < Count; ++K) {
            const bool Exact = IsExactHeight(Left[K]) & IsExactHeight(Right[K]) & IsExactHeight(Above[K]) & IsExactHeight(Below[K]);
            NeedsExact[K] = IsNearTie(Farthest[K], 0, FTolerance) & !Exact;
            Any |= NeedsExact[K];
        }
        return Any != 0;
    }
    const auto [LeftTops, RightTops, AboveTops, BelowTops] = Tops;
    for (std::size_t K = 0; K < Count; ++K) {
        const bool Exact = IsExactHeight(Left[K], LeftTops[K]) & IsExactHeight(Right[K], RightTops[K]) &
            IsExactHeight(Above[K], AboveTops[K]) & IsExactHeight(Below[K], BelowTops[K]);
        NeedsExact[K] = IsNearTie(Farthest[K], 0, FTolerance) & !Exact;
        Any |= NeedsExact[K];
    }
    return Any != 0;
}

std::unique_ptr<TMapWriter> MakeNormalMapWriter(const TMapWriterContext &Context)
{
    // The heights of the image's last pixel row, which the normals of its
    // first row take as the row above.
    const TRowHeights &Rows = Context.Rows;
    std::vector<double> LastRow(static_cast<std::size_t>(Rows.Width()));
    Rows.Write(Rows.Height() - 1, 0, Rows.TileColumns(), LastRow.data());
    const TPavementLook &Look = Context.Look;
    return std::make_unique<TNormalMapWriter>(Context.Encoder, Look.Width(), Look.Height(), Look.Scale().PixelsPerTile(),
        TNormalSettings{Context.Convention.value_or(Look.Normal.Convention), Look.Normal.Relief}, std::move(LastRow),
        ExactHeightOf(Context.Grid, Context.Engine, Context.Variation), Context.BandRows, Context.Pool, Context.Cancel,
        TileTopsOf(Context.Grid, Context.Engine, Context.Variation));
}

std::uint64_t NormalMapWriterMemory(const TMapWriterNeed &Need)
{
    return TNormalMapWriter::MemoryBytes(Need.Width, Need.BandRows, Need.Threads, Need.Varied);
}
