#include "render/roughnessmapwriter.h"

#include "render/bandrenderer.h"
#include "render/mapkinds.h"
#include "render/roundedsample.h"
#include "tiles/tileengine.h"

#include <utility>

namespace {

constexpr double SampleScale = 255;

} // namespace

TRoughnessMapWriter::TRoughnessMapWriter(TImageEncoder &Encoder, std::int64_t Width, double Roughness, TExactHeight Exact)
    : FEncoder(Encoder), FWidth(Width), FRoughness(Roughness), FExact(std::move(Exact)), FSamples(static_cast<std::size_t>(Width))
{
}

std::uint64_t TRoughnessMapWriter::MemoryBytes(std::int64_t Width)
{
    return static_cast<std::uint64_t>(Width);
}

double TRoughnessMapWriter::Scaled(double Height) const
{
    return SampleScale * (FRoughness + (1 - FRoughness) * (1 - Height));
}

void TRoughnessMapWriter::WriteRows(const TBand &Band)
{
    const std::span<const double> Heights = Band.Heights;
    const std::int64_t FirstRow = Band.FirstRow;
    // A height's error moves r by no more than it, as 1 - R is at most 1.
    static const double Tolerance = RoundedSampleTolerance(SampleScale * TTileEngine::HeightError);
    const auto Width = static_cast<std::size_t>(FWidth);
    for (std::size_t Row = 0; Row * Width < Heights.size(); ++Row) {
        for (std::size_t X = 0; X < Width; ++X) {
            const double Value = Scaled(Heights[Row * Width + X]);
            const double Rounded = RoundedSample(Value);
            FSamples[X] = static_cast<std::uint8_t>(IsNearTie(Value, Rounded, Tolerance)
                    ? RoundedSample(Scaled(FExact(static_cast<std::int64_t>(X), FirstRow + static_cast<std::int64_t>(Row))))
                    : Rounded);
        }
        FEncoder.WriteRows(FSamples);
    }
}

std::unique_ptr<TMapWriter> MakeRoughnessMapWriter(const TMapWriterContext &Context)
{
    return std::make_unique<TRoughnessMapWriter>(Context.Encoder, Context.Look.Width(), Context.Look.SurfaceRoughness,
        ExactHeightOf(Context.Grid, Context.Engine, Context.Variation));
}

std::uint64_t RoughnessMapWriterMemory(const TMapWriterNeed &Need)
{
    return TRoughnessMapWriter::MemoryBytes(Need.Width);
}
