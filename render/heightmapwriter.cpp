#include "render/heightmapwriter.h"

#include "render/roundedsample.h"
#include "tiles/tileengine.h"

#include <cmath>
#include <utility>

namespace {

constexpr double SampleScale = THeightMapWriter::MaxSample;

} // namespace

THeightMapWriter::THeightMapWriter(TImageEncoder &Encoder, std::int64_t Width, TExactHeight Exact)
    : FEncoder(Encoder), FWidth(Width), FExact(std::move(Exact)), FSamples(static_cast<std::size_t>(Width))
{
}

std::uint64_t THeightMapWriter::MemoryBytes(std::int64_t Width)
{
    return static_cast<std::uint64_t>(Width) * sizeof(std::uint16_t);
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

void THeightMapWriter::WriteRows(std::span<const double> Heights, std::int64_t FirstRow)
{
    const auto Width = static_cast<std::size_t>(FWidth);
    for (std::size_t Row = 0; Row * Width < Heights.size(); ++Row) {
        WriteSamples(Heights.subspan(Row * Width, Width), 0, FirstRow + static_cast<std::int64_t>(Row), FExact, FSamples.data());
        FEncoder.WriteRows({reinterpret_cast<const std::uint8_t *>(FSamples.data()), FSamples.size() * sizeof(std::uint16_t)});
    }
}
