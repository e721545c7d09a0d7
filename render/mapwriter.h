#pragma once

#include "imagefile/imageencoder.h"
#include "render/pavementlook.h"
#include "render/rendercancel.h"

#include <cstdint>
#include <optional>

class TRowHeights;
class TThreadPool;
class TTileEngine;
class TTileGrid;
class TTileVariation;
struct TBand;

// The writer of one map of a render: it takes the image's bands in order
// and hands its rows, in the row format its kind makes (RowFormatOf), to
// its encoder.
class TMapWriter {
public:
    virtual ~TMapWriter() = default;

    // The next band: every band of the image once, top to bottom, each
    // holding what the writer's kind is made from (MapKindInfo's
    // FromHeights: the heights, each within TTileEngine::HeightError of the
    // exact one, and 0 and 1 exact; else the pixels). A writer whose rows
    // need rows still to come writes them later.
    virtual void WriteRows(const TBand &Band) = 0;

    // Writes the rows that needed the first ones, once every band is in;
    // the encoder is left to be finished.
    virtual void Finish() = 0;
};

// What a map's writer is made from: the render's pavement, its rows of
// heights made again (Rows) and the output's encoder, colour and
// convention; all must outlive the writer.
struct TMapWriterContext {
    TImageEncoder &Encoder;
    TImageColor Color;
    // A normal map's convention where it is not the pavement's.
    std::optional<TNormalConvention> Convention;
    const TPavementLook &Look;
    const TTileGrid &Grid;
    const TTileEngine &Engine;
    const TTileVariation &Variation;
    const TRowHeights &Rows;
    int BandRows; // the most rows a band holds
    TThreadPool &Pool; // the render's threads, shared by every part of it
    TRenderCancel Cancel;
};

// What a map's writer holds at most, asked for Threads threads.
struct TMapWriterNeed {
    std::int64_t Width;
    int BandRows;
    int Threads;
    TImageColor Color;
    bool Varied; // whether the tiles differ (TPavementLook::Variation)
};
