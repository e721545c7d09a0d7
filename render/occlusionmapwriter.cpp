/*
 * Darkens each pixel by how far the mean of the 16-bit height samples in a box around it, wrapping
 * at the image's edges, lies above that pixel's own sample. FColumnSums holds each column's sum
 * over the box's rows and slides down one row at a time. AddColumns adds each entering row, takes
 * off the leaving one and, for each row that completes a box, copies the sums and the centre row's
 * samples; MakeOcclusion then slides a box along those sums across each row. The constructor
 * primes the sums with the Ry rows above the top (the image's last rows), and Finish feeds the Ry
 * rows below the bottom (its first), so every row's box completes once.
 */
#include "render/occlusionmapwriter.h"

#include "render/bandrenderer.h"
#include "render/heightmapwriter.h"
#include "render/mapkinds.h"
#include "render/roundedsample.h"
#include "tiles/groove.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// The rows made again at a time, so that their sums take about a megabyte.
std::int64_t StepRows(std::int64_t Width)
{
    // For example, a width of 4096 gives 2^20 / 32768 = 32 rows; any width over 131072 still steps
    // one row at a time.
    return std::max<std::int64_t>(1, (std::int64_t{1} << 20) / (Width * static_cast<std::int64_t>(sizeof(std::int64_t))));
}

// Unlike % alone, this also wraps negative indices: -1 in a size of 5 gives 4.
std::int64_t Wrapped(std::int64_t Index, std::int64_t Size)
{
    return (Index % Size + Size) % Size;
}

constexpr std::int64_t MaxSample = THeightMapWriter::MaxSample;

} // namespace

// Each reach is capped at (Size - 1) / 2 so that the box, 2R + 1 pixels across, never takes a
// column or row twice; a width of 4 caps Rx at 1. There is at most one part per tile column, as
// AddColumns splits the work by tiles.
TOcclusionMapWriter::TOcclusionMapWriter(TImageEncoder &Encoder, const TRowHeights &Rows, double Relief, TThreadPool &Pool, TRenderCancel Cancel)
    : FEncoder(Encoder), FRows(Rows), FPool(Pool), FCancel(std::move(Cancel)), FWidth(Rows.Width()), FHeight(Rows.Height()),
      FReachX(std::min(ReachPixels(Rows.Scale().PixelsPerTile()), (FWidth - 1) / 2)),
      FReachY(std::min(ReachPixels(Rows.Scale().PixelsPerTile()), (FHeight - 1) / 2)),
      FBoxPixels((2 * FReachX + 1) * (2 * FReachY + 1)), FParts(std::clamp(Pool.Threads(), 1, Rows.TileColumns())), FStepRows(StepRows(FWidth)),
      FColumnSums(static_cast<std::size_t>(FWidth))
{
    // The box's sum, and n times a sample, must fit the integers.
    if (FBoxPixels > std::numeric_limits<std::int64_t>::max() / MaxSample)
        throw std::runtime_error("the image is too large for the sums of its occlusion map");
    // Deficit is n (mean - centre), so Deficit times this scale is Strength Relief / Reach times
    // the mean's lead over the centre, as a fraction of MaxSample.
    FScale = Strength * Relief / Reach / static_cast<double>(MaxSample * FBoxPixels);
    // Adds rows -Ry to -1 without completing any box, so that the first band's row Ry completes
    // the box of row 0.
    AdvanceMadeAgain(-FReachY, FReachY);
}

std::int64_t TOcclusionMapWriter::ReachPixels(double PixelsPerTile)
{
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(RoundedSample(Reach * PixelsPerTile / TileUnits)));
}

std::int64_t TOcclusionMapWriter::RowsAtOnce(std::int64_t Width, int BandRows)
{
    return std::max<std::int64_t>(BandRows, StepRows(Width));
}

std::uint64_t TOcclusionMapWriter::MemoryBytes(std::int64_t Width, int BandRows)
{
    // A step of rows made again may hold more rows than a band, so the complete rows held are the
    // larger of the two.
    const auto Rows = static_cast<std::uint64_t>(RowsAtOnce(Width, BandRows));
    // The columns' sums; at each complete row the sums, the centre's samples
    // and the bytes; the parts' heights and two rows of samples, a row
    // between them.
    return static_cast<std::uint64_t>(Width) *
        (sizeof(std::int64_t) + Rows * (sizeof(std::int64_t) + sizeof(std::uint16_t) + 1) + sizeof(double) + 2 * sizeof(std::uint16_t));
}

void TOcclusionMapWriter::WriteRows(const TBand &Band)
{
    if (Band.FirstRow != FNextRow)
        throw std::logic_error("occlusion map rows out of order");
    const auto Count = static_cast<std::int64_t>(Band.Heights.size() / static_cast<std::size_t>(FWidth));
    Advance(Band.Heights, Band.FirstRow, Count);
    FNextRow += Count;
}

void TOcclusionMapWriter::Finish()
{
    // Rows Height to Height + Ry - 1, made again from the top rows, complete the boxes of the last
    // Ry rows.
    AdvanceMadeAgain(FHeight, FReachY);
}

void TOcclusionMapWriter::AdvanceMadeAgain(std::int64_t First, std::int64_t Count)
{
    // Stepping by FStepRows keeps FRowSums, FCentres and FOcclusion near a megabyte however many
    // rows are fed.
    for (std::int64_t Done = 0; Done < Count; Done += FStepRows)
        Advance({}, First + Done, std::min(FStepRows, Count - Done));
}

void TOcclusionMapWriter::Advance(std::span<const double> Heights, std::int64_t First, std::int64_t Count)
{
    // Row E of the box completes the box of row E - Ry.
    const std::int64_t Complete = std::max<std::int64_t>(0, First + Count - std::max(First, FReachY));
    const auto Pixels = static_cast<std::size_t>(Complete * FWidth);
    FRowSums.resize(Pixels);
    FCentres.resize(Pixels);
    FOcclusion.resize(Pixels);
    FPool.Run(FParts, [&](int Part) { AddColumns(Heights, First, Count, Part, FParts); });
    if (Complete == 0)
        return;
    // Each box reads sums from columns outside its own part, so this Run starts only after every
    // part's column sums are done.
    FPool.Run(FParts, [&](int Part) { MakeOcclusion(Complete, Part, FParts); });
    FEncoder.WriteRows(FOcclusion);
}

void TOcclusionMapWriter::AddColumns(std::span<const double> Heights, std::int64_t First, std::int64_t Count, int Part, int Parts)
{
    const TTileScale Scale = FRows.Scale();
    // Split by tile columns, as FRows.WriteSamples makes whole tiles.
    const int FirstTile = FRows.TileColumns() * Part / Parts, EndTile = FRows.TileColumns() * (Part + 1) / Parts;
    const std::int64_t FirstX = Scale.FirstPixel(FirstTile);
    const auto Span = static_cast<std::size_t>(Scale.FirstPixel(EndTile) - FirstX);
    std::vector<double> Scratch(Span);
    std::vector<std::uint16_t> Entering(Span), Leaving(Span);
    // Row Y's samples in this part: from the band where it holds them, else
    // made again.
    const auto SamplesOf = [&](std::int64_t Y, std::uint16_t *Samples) {
        if (!Heights.empty() && Y >= First && Y < First + Count)
            THeightMapWriter::WriteSamples(Heights.subspan(static_cast<std::size_t>((Y - First) * FWidth + FirstX), Span), FirstX, Y,
                FRows.Exact(), Samples);
        else
            FRows.WriteSamples(Wrapped(Y, FHeight), FirstTile, EndTile, Scratch.data(), Samples);
    };
    std::int64_t *Sums = FColumnSums.data() + FirstX;
    for (std::int64_t Row = First; Row < First + Count; ++Row) {
        FCancel.ThrowIfRequested();
        SamplesOf(Row, Entering.data());
        // The box holds rows Row - 2 Ry to Row once full.
        if (Row - 2 * FReachY - 1 >= -FReachY) {
            // A leaving row is made again unless it lies in the current band.
            SamplesOf(Row - 2 * FReachY - 1, Leaving.data());
            for (std::size_t X = 0; X < Span; ++X)
                Sums[X] += std::int64_t{Entering[X]} - std::int64_t{Leaving[X]};
        } else {
            for (std::size_t X = 0; X < Span; ++X)
                Sums[X] += Entering[X];
        }
        if (Row < FReachY)
            continue;
        const auto Out = static_cast<std::size_t>((Row - std::max(First, FReachY)) * FWidth + FirstX);
        std::copy(Sums, Sums + Span, FRowSums.begin() + static_cast<std::ptrdiff_t>(Out));
        // Row Row - Ry is the centre of the box that Row completes.
        SamplesOf(Row - FReachY, FCentres.data() + Out);
    }
}

void TOcclusionMapWriter::MakeOcclusion(std::int64_t Count, int Part, int Parts)
{
    const std::int64_t FirstX = FWidth * Part / Parts, EndX = FWidth * (Part + 1) / Parts;
    for (std::int64_t Row = 0; Row < Count; ++Row) {
        FCancel.ThrowIfRequested();
        const std::int64_t *Sums = FRowSums.data() + Row * FWidth;
        const std::uint16_t *Centres = FCentres.data() + Row * FWidth;
        std::uint8_t *Out = FOcclusion.data() + Row * FWidth;
        std::int64_t Box = 0;
        for (std::int64_t K = -FReachX; K <= FReachX; ++K)
            Box += Sums[Wrapped(FirstX + K, FWidth)];
        for (std::int64_t X = FirstX; X < EndX; ++X) {
            // The box includes the centre; only a pixel lower than its box's mean darkens, and
            // none is lightened past 255.
            const std::int64_t Deficit = Box - FBoxPixels * Centres[X];
            const double Dark = std::min(1.0, static_cast<double>(std::max<std::int64_t>(0, Deficit)) * FScale);
            Out[X] = static_cast<std::uint8_t>(RoundedSample(255 * (1 - Dark)));
            // X + Rx + 1 and X - Rx lie within a width of the image.
            const std::int64_t Entering = X + FReachX + 1, Leaving = X - FReachX;
            Box += Sums[Entering >= FWidth ? Entering - FWidth : Entering] - Sums[Leaving < 0 ? Leaving + FWidth : Leaving];
        }
    }
}

std::unique_ptr<TMapWriter> MakeOcclusionMapWriter(const TMapWriterContext &Context)
{
    return std::make_unique<TOcclusionMapWriter>(Context.Encoder, Context.Rows, Context.Look.Normal.Relief, Context.Pool, Context.Cancel);
}

std::uint64_t OcclusionMapWriterMemory(const TMapWriterNeed &Need)
{
    return TOcclusionMapWriter::MemoryBytes(Need.Width, Need.BandRows);
}
