#include "render/bandrenderer.h"

#include "tiles/tilebandwriter.h"
#include "tiles/tilepainter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <barrier>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr std::ptrdiff_t BytesPerPixel = 3;

std::ptrdiff_t BandStride(int Columns)
{
    return std::ptrdiff_t{Columns} * TileSize * BytesPerPixel;
}

void RenderTiles(const TTileGrid &Grid, int Row, int FirstColumn, int EndColumn, std::uint8_t *Band)
{
    // The grid holds its grooves column by column; the band is written
    // fastest a row of tiles at a time.
    const std::ptrdiff_t Stride = BandStride(Grid.Columns());
    std::array<TGroove, 64> Run;
    for (int Column = FirstColumn; Column < EndColumn;) {
        const auto Count = static_cast<std::size_t>(std::min<int>(EndColumn - Column, Run.size()));
        for (std::size_t Tile = 0; Tile < Count; ++Tile)
            Run[Tile] = Grid.At(Column + static_cast<int>(Tile), Row);
        WriteTileBand({Run.data(), Count}, Band + std::ptrdiff_t{Column} * TileSize * BytesPerPixel, Stride);
        Column += static_cast<int>(Count);
    }
}

} // namespace

std::size_t BandBytes(int Columns)
{
    return static_cast<std::size_t>(BandStride(Columns)) * TileSize;
}

std::uint64_t BandMemoryBytes(int Columns)
{
    return 2 * std::uint64_t{BandBytes(Columns)};
}

void RenderBands(const TTileGrid &Grid, int Threads, const TBandSink &TakeBand)
{
    const int Workers = std::clamp(Threads, 1, Grid.Columns());
    std::array<std::vector<std::uint8_t>, 2> Bands{std::vector<std::uint8_t>(BandBytes(Grid.Columns())),
        std::vector<std::uint8_t>(BandBytes(Grid.Columns()))};
    auto BandBuffer = [&Bands](int Row) { return Bands[static_cast<std::size_t>(Row) % 2].data(); };

    // Phase R of the barrier: the workers render row R into one buffer while
    // this thread hands row R - 1 from the other one to TakeBand.
    std::barrier Phase(Workers + 1);
    std::atomic<bool> Stop = false;
    std::mutex FailureLock;
    std::exception_ptr WorkerFailure;

    std::vector<std::jthread> Pool;
    Pool.reserve(static_cast<std::size_t>(Workers));
    auto StartWorker = [&](int Worker) {
        const int FirstColumn = static_cast<int>(std::int64_t{Grid.Columns()} * Worker / Workers);
        const int EndColumn = static_cast<int>(std::int64_t{Grid.Columns()} * (Worker + 1) / Workers);
        Pool.emplace_back([&, FirstColumn, EndColumn] {
            for (int Row = 0; Row < Grid.Rows(); ++Row) {
                if (Stop) {
                    Phase.arrive_and_drop();
                    return;
                }
                try {
                    RenderTiles(Grid, Row, FirstColumn, EndColumn, BandBuffer(Row));
                } catch (...) {
                    const std::scoped_lock Lock(FailureLock);
                    if (!WorkerFailure)
                        WorkerFailure = std::current_exception();
                    Stop = true;
                }
                Phase.arrive_and_wait();
            }
        });
    };
    try {
        for (int Worker = 0; Worker < Workers; ++Worker) {
            try {
                StartWorker(Worker);
            } catch (const std::system_error &Failure) {
                throw std::runtime_error("cannot start " + std::to_string(Workers) + " worker threads (" +
                    Failure.code().message() + "); try fewer with --threads");
            }
        }
    } catch (...) {
        // The workers that did start wait at the barrier for those that did
        // not and for this thread: each of those leaves it, so that the
        // started ones see Stop and end.
        Stop = true;
        for (std::size_t Missing = Pool.size(); Missing <= static_cast<std::size_t>(Workers); ++Missing)
            Phase.arrive_and_drop();
        Pool.clear();
        throw;
    }

    try {
        for (int Row = 0; Row <= Grid.Rows() && !Stop; ++Row) {
            if (Row > 0)
                TakeBand({BandBuffer(Row - 1), BandBytes(Grid.Columns())});
            if (Row < Grid.Rows())
                Phase.arrive_and_wait();
        }
    } catch (...) {
        Stop = true;
        Phase.arrive_and_drop();
        throw;
    }
    Pool.clear();
    if (WorkerFailure)
        std::rethrow_exception(WorkerFailure);
}
