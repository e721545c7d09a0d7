#pragma once

#include "imagefile/imageencoder.h"
#include "platform/runtime/threadpool.h"
#include "render/mapwriter.h"
#include "render/rendercancel.h"
#include "render/rowheights.h"

#include <cstdint>
#include <span>
#include <vector>

// The ambient occlusion as 8-bit grey: darker where the surface sinks below
// the mean of the heights around it. With H the height map's 16-bit samples
// and, the image wrapping at its edges, the box of (2 Rx + 1) x (2 Ry + 1)
// pixels around each pixel, R = max(1, round(Reach N / 30)) its reach
// in pixels, Rx and Ry that but at most (Width - 1) / 2 and (Height - 1) / 2
// (whole divisions, so that no pixel is counted twice), n its pixels and S
// the sum of H over it: the deficit d = S - n H(x, y), exact in integers,
// and a = 1 - min(1, max(0, d) F) with F = Strength Relief / Reach /
// (65535 n), in double in that order, each pixel stored as round(255 a),
// ties to even; N is the tile size, or W / C for an image W pixels wide of C
// columns of tiles, in double. So no relief gives no occlusion, and as the
// reach is in units of the tile the map is the same at every tile size but
// for its sampling.
//
// It keeps a sum of H over the box's rows for each column, adding each row
// as it comes and taking away the row that leaves the box; that row and the
// box's centre row are made again from the tiles rather than kept, so its
// memory grows with the image's width only. Its rows lag Ry behind those it
// is handed; the image's last rows wrap to its first, made again at the end,
// and its first to its last, made before the first row comes. The work of
// each band is shared by the pool's threads, by runs of whole tiles.
class TOcclusionMapWriter final : public TMapWriter {
public:
    static constexpr double Reach = 3;    // units of the 30-unit tile
    static constexpr double Strength = 1.5; // how dark a cavity of a given depth is

    TOcclusionMapWriter(TImageEncoder &Encoder, const TRowHeights &Rows, double Relief, TThreadPool &Pool, TRenderCancel Cancel = {});

    // Bands out of order throw std::logic_error.
    void WriteRows(const TBand &Band) override;
    // Writes the last rows, which need the first.
    void Finish() override;

    // The box's reach in pixels at N pixels a tile, before the image's size
    // bounds it.
    static std::int64_t ReachPixels(double PixelsPerTile);

    // The most rows it writes at once, and what it holds, for bands of up
    // to BandRows rows.
    static std::int64_t RowsAtOnce(std::int64_t Width, int BandRows);
    static std::uint64_t MemoryBytes(std::int64_t Width, int BandRows);

private:
    // Takes rows First to First + Count - 1 into the box, each wrapped into
    // the image: from Heights where it holds them (rows First on), else
    // made again; and writes the rows that are then complete.
    void Advance(std::span<const double> Heights, std::int64_t First, std::int64_t Count);
    // Advance for rows that are all made again, a step at a time.
    void AdvanceMadeAgain(std::int64_t First, std::int64_t Count);
    // Part Part of Parts of the work on those rows: the columns' sums, the
    // sums at each complete row and its centre row's samples.
    void AddColumns(std::span<const double> Heights, std::int64_t First, std::int64_t Count, int Part, int Parts);
    // The occlusion of Count complete rows in part Part of Parts.
    void MakeOcclusion(std::int64_t Count, int Part, int Parts);

    TImageEncoder &FEncoder;
    const TRowHeights &FRows;
    TThreadPool &FPool;
    TRenderCancel FCancel;
    std::int64_t FWidth, FHeight;
    std::int64_t FReachX, FReachY;
    std::int64_t FBoxPixels; // n
    double FScale;           // F
    int FParts;              // of the work: one a thread of the pool, each a run of whole tiles
    std::int64_t FStepRows;  // rows made again at a time
    std::int64_t FNextRow = 0;
    // The sum of H down each column over the rows in the box, then at each
    // complete row of the step, the samples of its centre row and its
    // pixels.
    std::vector<std::int64_t> FColumnSums;
    std::vector<std::int64_t> FRowSums;
    std::vector<std::uint16_t> FCentres;
    std::vector<std::uint8_t> FOcclusion;
};
