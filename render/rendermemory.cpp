#include "render/rendermemory.h"

#include "render/bandrenderer.h"
#include "render/mapwriter.h"
#include "tiles/tileengine.h"
#include "tiles/tilegrid.h"
#include "tiles/tilevariation.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>

namespace {

// The encoders' and writers' need with Threads threads.
std::uint64_t FilesMemoryBytes(const TRenderRequest &Request, const TBandPlan &Bands, int Threads)
{
    const std::int64_t Width = Request.Width();
    const auto ImageWidth = static_cast<int>(Width), ImageHeight = static_cast<int>(Request.Height());
    std::uint64_t Bytes = 0;
    for (const TRenderOutput &Output : Request.Images()) {
        TEncoderSettings Settings = Request.EncoderSettings(Output);
        Settings.Threads = Threads;
        Bytes += EncoderMemoryBytes(Output.Format, ImageWidth, ImageHeight, Settings);
        Bytes += MapKindInfo(Output.Map).WriterMemory({Width, Bands.BandRows(), Threads, Output.Color, Request.Pavement.Variation != 0});
    }
    return Bytes;
}

} // namespace

TMemoryNeed RenderMemoryNeed(const TRenderRequest &Request)
{
    const TPavementLook &Look = Request.Pavement;
    const TBandPlan Bands(Look.Columns, Look.Rows, Look.Scale(), {Request.NeedsPixels(), Request.NeedsHeights()});
    TMemoryNeed Need;
    Need.Grid = TTileGrid::MemoryBytes(Look.Columns, Look.Rows);
    Need.Rows = Bands.MemoryBytes() + TTileEngine::MemoryBytes(Look.Scale(), Look.TileColor) + TTileVariation::MemoryBytes(Look.Variation);
    Need.Files = FilesMemoryBytes(Request, Bands, 1);
    Need.Threads = FilesMemoryBytes(Request, Bands, Request.Threads) - Need.Files;
    return Need;
}

int LargestTileSize(TRenderRequest Request, const TMachine &Machine)
{
    const auto Fits = [&](int Size) {
        Request.Pavement.TileSize = Size;
        return RenderMemoryNeed(Request).Total() <= Machine.MemoryBytes;
    };
    int Low = 0; // fits, or is none
    int High = MaxImageSide / std::max(Request.Pavement.Columns, Request.Pavement.Rows) + 1; // does not fit
    while (High - Low > 1) {
        const int Middle = Low + (High - Low) / 2;
        (Fits(Middle) ? Low : High) = Middle;
    }
    return Low;
}

std::optional<TImageSize> LargestImageSize(TRenderRequest Request, const TMachine &Machine)
{
    const int Common = std::gcd(Request.Pavement.Columns, Request.Pavement.Rows);
    const int Across = Request.Pavement.Columns / Common, Down = Request.Pavement.Rows / Common;
    const auto SizeOf = [&](std::int64_t Multiple) {
        return TImageSize{static_cast<int>(Multiple * Across), static_cast<int>(Multiple * Down)};
    };
    const auto Fits = [&](std::int64_t Multiple) {
        Request.Pavement.ImageSize = SizeOf(Multiple);
        return RenderMemoryNeed(Request).Total() <= Machine.MemoryBytes;
    };
    std::int64_t Low = 0; // fits, or is none
    std::int64_t High = MaxImageSide / std::max(Across, Down) + std::int64_t{1}; // does not fit
    while (High - Low > 1) {
        const std::int64_t Middle = Low + (High - Low) / 2;
        (Fits(Middle) ? Low : High) = Middle;
    }
    return Low > 0 ? std::optional(SizeOf(Low)) : std::nullopt;
}

std::string MemorySizeText(std::uint64_t Bytes)
{
    constexpr double MiB = 1024.0 * 1024.0, GiB = 1024.0 * MiB;
    const bool Large = static_cast<double>(Bytes) >= GiB;
    std::array<char, 32> Text{};
    std::snprintf(Text.data(), Text.size(), Large ? "%.1f GiB" : "%.1f MiB", static_cast<double>(Bytes) / (Large ? GiB : MiB));
    return Text.data();
}
