#pragma once

#include "imagefile/imageencoder.h"
#include "render/mapwriter.h"
#include "render/occlusionmapwriter.h"
#include "render/roughnessmapwriter.h"
#include "render/rowheights.h"

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

// The one texture that glTF's metallic-roughness model packs its surface
// into, as 8-bit R, G, B: the occlusion map's sample in red, the roughness
// map's in green and metallic 0 in blue, each sample that of its own map.
// The occlusion's rows lag behind the heights handed in (by its reach), so
// each row's roughness is made from its heights made again as its
// occlusion comes, rather than kept: memory grows with the width only. It
// stops with TRenderCancelled within a row of Cancel being asked for.
class TOrmMapWriter final : public TMapWriter {
public:
    TOrmMapWriter(TImageEncoder &Encoder, const TRowHeights &Rows, double Relief, double Roughness, TThreadPool &Pool, TRenderCancel Cancel = {});

    void WriteRows(const TBand &Band) override;
    // Writes the last rows, which need the first.
    void Finish() override;

    // What a writer holds for bands of up to BandRows rows.
    static std::uint64_t MemoryBytes(std::int64_t Width, int BandRows);

private:
    // Keeps the rows of a map of one byte a pixel until they are packed.
    class TRowQueue : public TImageEncoder {
    public:
        explicit TRowQueue(std::int64_t Width) : FWidth(static_cast<std::size_t>(Width)) {}
        void WriteRows(std::span<const std::uint8_t> Rows) override;
        void Finish() override {}
        std::size_t Count() const { return FRows.size(); }
        const std::vector<std::uint8_t> &Front() const { return FRows.front(); }
        void PopFront() { FRows.pop_front(); }

    private:
        std::size_t FWidth;
        std::deque<std::vector<std::uint8_t>> FRows;
    };

    // Packs and writes the rows whose occlusion is made.
    void WriteMade();

    TImageEncoder &FEncoder;
    const TRowHeights &FRows;
    TRenderCancel FCancel;
    std::int64_t FNextRow = 0;
    std::vector<double> FHeights; // of a row made again
    TRowQueue FOcclusionRows, FRoughnessRows;
    TOcclusionMapWriter FOcclusion;
    TRoughnessMapWriter FRoughness;
    std::vector<std::uint8_t> FPixels; // a packed row
};
