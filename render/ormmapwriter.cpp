#include "render/ormmapwriter.h"

#include "render/bandrenderer.h"
#include "render/mapkinds.h"

#include <utility>

void TOrmMapWriter::TRowQueue::WriteRows(std::span<const std::uint8_t> Rows)
{
    for (std::size_t Start = 0; Start < Rows.size(); Start += FWidth)
        FRows.emplace_back(Rows.begin() + static_cast<std::ptrdiff_t>(Start), Rows.begin() + static_cast<std::ptrdiff_t>(Start + FWidth));
}

TOrmMapWriter::TOrmMapWriter(TImageEncoder &Encoder, const TRowHeights &Rows, double Relief, double Roughness, TThreadPool &Pool,
    TRenderCancel Cancel)
    : FEncoder(Encoder), FRows(Rows), FCancel(Cancel), FHeights(static_cast<std::size_t>(Rows.Width())), FOcclusionRows(Rows.Width()),
      FRoughnessRows(Rows.Width()), FOcclusion(FOcclusionRows, Rows, Relief, Pool, std::move(Cancel)),
      FRoughness(FRoughnessRows, Rows.Width(), Roughness, Rows.Exact()), FPixels(static_cast<std::size_t>(Rows.Width()) * 3)
{
}

std::uint64_t TOrmMapWriter::MemoryBytes(std::int64_t Width, int BandRows)
{
    // The occlusion of what one step of it writes, a row of heights, its
    // roughness and the packed row.
    const auto Row = static_cast<std::uint64_t>(Width);
    return TOcclusionMapWriter::MemoryBytes(Width, BandRows) + TRoughnessMapWriter::MemoryBytes(Width) +
        Row * (static_cast<std::uint64_t>(TOcclusionMapWriter::RowsAtOnce(Width, BandRows)) + sizeof(double) + 1 + 3);
}

void TOrmMapWriter::WriteRows(const TBand &Band)
{
    FOcclusion.WriteRows(Band);
    WriteMade();
}

void TOrmMapWriter::Finish()
{
    FOcclusion.Finish();
    WriteMade();
}

void TOrmMapWriter::WriteMade()
{
    for (; FOcclusionRows.Count() > 0; FOcclusionRows.PopFront(), FRoughnessRows.PopFront(), ++FNextRow) {
        FCancel.ThrowIfRequested();
        FRows.Write(FNextRow, 0, FRows.TileColumns(), FHeights.data());
        FRoughness.WriteRows({{}, FHeights, FNextRow, 1});
        const std::vector<std::uint8_t> &Occlusion = FOcclusionRows.Front(), &Roughness = FRoughnessRows.Front();
        for (std::size_t X = 0; X < Occlusion.size(); ++X) {
            FPixels[3 * X] = Occlusion[X];
            FPixels[3 * X + 1] = Roughness[X];
            FPixels[3 * X + 2] = 0;
        }
        FEncoder.WriteRows(FPixels);
    }
}

std::unique_ptr<TMapWriter> MakeOrmMapWriter(const TMapWriterContext &Context)
{
    return std::make_unique<TOrmMapWriter>(Context.Encoder, Context.Rows, Context.Look.Normal.Relief, Context.Look.SurfaceRoughness,
        Context.Pool, Context.Cancel);
}

std::uint64_t OrmMapWriterMemory(const TMapWriterNeed &Need)
{
    return TOrmMapWriter::MemoryBytes(Need.Width, Need.BandRows);
}
