#pragma once

#include "imagefile/imageencoder.h"
#include "platform/runtime/threadpool.h"
#include "render/exactheight.h"
#include "render/mapwriter.h"
#include "render/pavementlook.h"
#include "render/rendercancel.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The normal of each pixel from the heights around it, as 8-bit R, G, B:
// with the image wrapping at its edges, so that the map tiles as the
// pavement does, gx = (h(x+1, y) - h(x-1, y)) k and gy = (h(x, y+1) -
// h(x, y-1)) k with k = Relief N / 60, N the tile size or W / C for an image
// W pixels wide of C columns of tiles (PixelsPerTile); n = (-gx, gy, 1) / sqrt(gx^2 +
// gy^2 + 1) for OpenGL, (-gx, -gy, 1) / ... for DirectX; each channel
// (n + 1) 127.5 rounded to nearest, ties to even; in double, in that order.
//
// The heights it is handed are within TTileEngine::HeightError of the exact
// ones, and 0, 1 and the tops of the tiles that Tops gives are exact; a channel that close to a tie that they could
// round it either way is made from the exact heights instead, so every byte
// is that of the exact heights. It keeps the image's last row (for its
// first), its first (for its last) and the two rows before each band, and
// makes each band's normals in up to WorkerThreads(Width, BandRows,
// Pool.Threads()) parts on Pool, a band shared among them only where it has
// enough pixels to pay. It stops with TRenderCancelled within
// a few hundred pixels of Cancel being asked for.
class TNormalMapWriter final : public TMapWriter {
public:
    TNormalMapWriter(TImageEncoder &Encoder, std::int64_t Width, std::int64_t Height, double PixelsPerTile, TNormalSettings Settings,
        std::vector<double> LastRow, TExactHeight Exact, int BandRows, TThreadPool &Pool, TRenderCancel Cancel = {}, TTileTops Tops = {});
    ~TNormalMapWriter() override;

    // Writes the normals of all but the band's last row; bands out of order
    // throw std::logic_error.
    void WriteRows(const TBand &Band) override;
    // Writes the last row, which needs the first.
    void Finish() override;

    // The parts that a writer for bands of up to BandRows rows shares a band
    // among on Threads threads, and what it holds.
    static int WorkerThreads(std::int64_t Width, int BandRows, int Threads);
    static std::uint64_t MemoryBytes(std::int64_t Width, int BandRows, int Threads, bool Varied = false);

private:
    class TRows;

    // A row's normals are made in runs of this many pixels.
    static constexpr std::size_t ChunkPixels = 256;

    // The normals of image rows First to End - 1, from Window, the heights
    // of rows First - 1 to End.
    void WriteNormals(std::span<const double *const> Window, std::int64_t First, std::int64_t End);
    // The normals of Count pixels, at most ChunkPixels, as R, G, B into
    // Channels, pixel K's from the heights Left[K], Right[K], Above[K] and
    // Below[K]; which need the exact heights (those near a tie, but for the
    // normals of exact heights alone, of which Tops, where not null, holds
    // the tiles' tops beside each height), and whether any does. A flag is
    // as wide as a double, so that the loops that set it are vector code.
    bool MakeNormals(const double *Left, const double *Right, const double *Above, const double *Below, std::size_t Count,
        std::uint8_t *Channels, std::int64_t *NeedsExact, const std::array<const double *, 4> &Tops) const;

    TImageEncoder &FEncoder;
    std::int64_t FWidth, FHeight;
    TNormalSettings FSettings;
    double FScale;     // k
    double FTolerance; // how far a channel may be from the exact one's
    TExactHeight FExact;
    TTileTops FTops;
    TRenderCancel FCancel;
    TThreadPool &FPool;
    std::vector<std::unique_ptr<TRows>> FExactRows; // one for each part
    std::vector<double> FFirstRow;
    // The two rows before the next band (at first: none, and the last row).
    std::vector<double> FBefore;
    std::int64_t FNextRow = 0;
    std::vector<std::uint8_t> FNormals;
};
