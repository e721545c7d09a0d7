#include "render/heightmapwriter.h"

#include "render/bandrenderer.h"
#include "render/mapkinds.h"
#include "render/roundedsample.h"
#include "tiles/tileengine.h"

#include <cmath>
#include <utility>

namespace {

constexpr double SampleScale = THeightMapWriter::MaxSample;

// The error of an estimate, with room for the rounding of adding it to or
// taking it from a height below 1 (half a double's step there, 2^-53).
constexpr double FloatTolerance = TTileEngine::HeightError + 1e-15;

template <typename TSample> std::span<const std::uint8_t> BytesOf(const std::vector<TSample> &Samples)
{
    return {reinterpret_cast<const std::uint8_t *>(Samples.data()), Samples.size() * sizeof(TSample)};
}

} // namespace

THeightMapWriter::THeightMapWriter(TImageEncoder &Encoder, std::int64_t Width, TExactHeight Exact, TImageColor Color)
    : FEncoder(Encoder), FWidth(Width), FExact(std::move(Exact))
{
    if (Color == TImageColor::Float32)
        FFloatSamples.resize(static_cast<std::size_t>(Width));
    else
        FSamples.resize(static_cast<std::size_t>(Width));
}

std::uint64_t THeightMapWriter::MemoryBytes(std::int64_t Width, TImageColor Color)
{
    return static_cast<std::uint64_t>(Width) * (Color == TImageColor::Float32 ? sizeof(float) : sizeof(std::uint16_t));
}

std::uint16_t THeightMapWriter::Sample(double Height)
{
    return static_cast<std::uint16_t>(RoundedSample(Height * SampleScale));
}

void THeightMapWriter::WriteSamples(std::span<const double> Heights, std::int64_t FirstX, std::int64_t Y, const TExactHeight &Exact,
    std::uint16_t *Samples)
{
    static const double Tolerance = RoundedSampleTolerance(SampleScale * TTileEngine::HeightError);
    for (std::size_t X = 0; X < Heights.size(); ++X) {
        const double Scaled = Heights[X] * SampleScale;
        const double Rounded = RoundedSample(Scaled);
        Samples[X] = IsNearTie(Scaled, Rounded, Tolerance) ? Sample(Exact(FirstX + static_cast<std::int64_t>(X), Y))
                                                            : static_cast<std::uint16_t>(Rounded);
    }
}

float THeightMapWriter::FloatSample(double Height)
{
    // The conversion rounds to nearest, ties to even.
    return static_cast<float>(Height);
}

void THeightMapWriter::WriteRows(const TBand &Band)
{
    const std::span<const double> Heights = Band.Heights;
    const std::int64_t FirstRow = Band.FirstRow;
    const auto Width = static_cast<std::size_t>(FWidth);
    for (std::size_t Row = 0; Row * Width < Heights.size(); ++Row) {
        const std::span<const double> RowHeights = Heights.subspan(Row * Width, Width);
        const std::int64_t Y = FirstRow + static_cast<std::int64_t>(Row);
        if (FFloatSamples.empty()) {
            WriteSamples(RowHeights, 0, Y, FExact, FSamples.data());
            FEncoder.WriteRows(BytesOf(FSamples));
        } else {
            MakeFloatSamples(RowHeights, Y);
            FEncoder.WriteRows(BytesOf(FFloatSamples));
        }
    }
}

void THeightMapWriter::MakeFloatSamples(std::span<const double> Heights, std::int64_t Row)
{
    for (std::size_t X = 0; X < Heights.size(); ++X) {
        const double Height = Heights[X];
        // Where every height the estimate allows rounds to the same float,
        // so does the exact one; 0 and 1 are exact.
        const float Low = FloatSample(Height - FloatTolerance), High = FloatSample(Height + FloatTolerance);
        FFloatSamples[X] = Height == 0 || Height == 1 ? FloatSample(Height)
            : Low == High                               ? Low
                                                        : FloatSample(FExact(static_cast<std::int64_t>(X), Row));
    }
}

std::unique_ptr<TMapWriter> MakeHeightMapWriter(const TMapWriterContext &Context)
{
    return std::make_unique<THeightMapWriter>(Context.Encoder, Context.Look.Width(), ExactHeightOf(Context.Grid, Context.Engine, Context.Variation),
        Context.Color);
}

std::uint64_t HeightMapWriterMemory(const TMapWriterNeed &Need)
{
    return THeightMapWriter::MemoryBytes(Need.Width, Need.Color);
}
