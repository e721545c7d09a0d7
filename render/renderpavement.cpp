#include "render/renderpavement.h"

#include "imagefile/outputfilegroup.h"
#include "render/bandrenderer.h"
#include "render/exactheight.h"
#include "render/heightmapwriter.h"
#include "render/normalmapwriter.h"
#include "render/occlusionmapwriter.h"
#include "render/roughnessmapwriter.h"
#include "render/rowheights.h"
#include "tiles/pavementcolors.h"
#include "tiles/tileengine.h"

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace {

// The heights of the image's last pixel row, which the normals of its first
// row take as the row above.
std::vector<double> LastRowHeights(const TRowHeights &Rows)
{
    std::vector<double> Heights(static_cast<std::size_t>(Rows.Width()));
    Rows.Write(Rows.Height() - 1, 0, Rows.TileColumns(), Heights.data());
    return Heights;
}

// One file of the render: its encoder, and the writer of a map's samples.
struct TOutputWriter {
    std::unique_ptr<TImageEncoder> Encoder;
    std::optional<THeightMapWriter> Heights;
    std::optional<TNormalMapWriter> Normals;
    std::optional<TRoughnessMapWriter> Roughness;
    std::optional<TOcclusionMapWriter> Occlusion;
};

} // namespace

void RenderPavement(const TRenderRequest &Request, const std::function<TTileGrid()> &DrawGrid, const TBandsDone &BandsDone,
    const TRenderCancel &Cancel)
{
    // Every destination is opened before any work, so that one that cannot
    // be written is refused at once.
    std::vector<std::string> Paths;
    for (const TRenderOutput &Output : Request.Outputs)
        Paths.push_back(Output.Destination);
    TOutputFileGroup Files(Paths);
    for (std::size_t File = 0; File < Paths.size(); ++File)
        // As compressors do: the bytes would only garble the screen.
        if (Files[File].IsTerminal())
            throw std::runtime_error(Files[File].Named() + " is a terminal, which cannot show an image; redirect it or name a file");

    const TPavementLook &Look = Request.Pavement;
    const TTileGrid Grid = DrawGrid();
    TTileEngine Engine(Look.Scale(), Look.TileColor);
    const auto Width = static_cast<int>(Request.Width()), Height = static_cast<int>(Request.Height());
    const TBandContents Contents{Request.NeedsPixels(), Request.NeedsHeights()};
    const TBandPlan Plan(Look.Columns, Look.Rows, Look.Scale(), Contents);
    const TRowHeights Rows(Grid, Engine);
    std::vector<TOutputWriter> Writers(Request.Outputs.size());
    for (std::size_t Index = 0; Index < Request.Outputs.size(); ++Index) {
        const TRenderOutput &Output = Request.Outputs[Index];
        TOutputWriter &Writer = Writers[Index];
        TEncoderSettings Settings = Request.EncoderSettings(Output);
        if (Output.Color == TImageColor::Indexed)
            for (const TGraphicsColor Color : PavementColors(Look.TileColor))
                Settings.Palette.push_back({Red(Color), Green(Color), Blue(Color)});
        Writer.Encoder = StartImage(Output.Format, Files[Index], Width, Height, Settings);
        switch (Output.Map) {
        case TMapKind::Albedo:
            break;
        case TMapKind::Height:
            Writer.Heights.emplace(*Writer.Encoder, Width, ExactHeightOf(Grid, Engine), Output.Color);
            break;
        case TMapKind::Normal:
            Writer.Normals.emplace(*Writer.Encoder, Width, Height, Look.Scale().PixelsPerTile(), Look.Normal, LastRowHeights(Rows),
                ExactHeightOf(Grid, Engine), Plan.BandRows(), Request.Threads, Cancel);
            break;
        case TMapKind::Roughness:
            Writer.Roughness.emplace(*Writer.Encoder, Width, Look.SurfaceRoughness, ExactHeightOf(Grid, Engine));
            break;
        case TMapKind::Occlusion:
            Writer.Occlusion.emplace(*Writer.Encoder, Rows, Look.Normal.Relief, Request.Threads);
            break;
        }
    }

    const std::int64_t Bands = Plan.BandCount();
    std::int64_t Done = 0;
    BandsDone(Done, Bands);
    RenderBands(Grid, Engine, Request.Threads, Contents, [&](const TBand &Band) {
        // A shorter row of tiles' last band may hold no row.
        for (TOutputWriter &Writer : Band.Rows > 0 ? std::span(Writers) : std::span<TOutputWriter>()) {
            if (Writer.Heights)
                Writer.Heights->WriteRows(Band.Heights, Band.FirstRow);
            else if (Writer.Normals)
                Writer.Normals->WriteRows(Band.Heights, Band.FirstRow);
            else if (Writer.Roughness)
                Writer.Roughness->WriteRows(Band.Heights, Band.FirstRow);
            else if (Writer.Occlusion)
                Writer.Occlusion->WriteRows(Band.Heights, Band.FirstRow);
            else
                Writer.Encoder->WriteRows(Band.Pixels);
        }
        BandsDone(++Done, Bands);
    }, Cancel);
    for (TOutputWriter &Writer : Writers) {
        if (Writer.Normals)
            Writer.Normals->Finish();
        if (Writer.Occlusion)
            Writer.Occlusion->Finish();
    }
    // Every file is complete before any is put in place.
    for (TOutputWriter &Writer : Writers)
        Writer.Encoder->Finish();
    Cancel.ThrowIfRequested();
    Files.Commit();
}
