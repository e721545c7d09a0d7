#include "render/renderpavement.h"

#include "imagefile/outputfilegroup.h"
#include "material/materialfiles.h"
#include "material/materialwriter.h"
#include "platform/runtime/quotedtext.h"
#include "platform/runtime/utf8path.h"
#include "render/bandrenderer.h"
#include "render/exactheight.h"
#include "render/heightmapwriter.h"
#include "render/normalmapwriter.h"
#include "render/occlusionmapwriter.h"
#include "render/ormmapwriter.h"
#include "render/roughnessmapwriter.h"
#include "render/rowheights.h"
#include "render/workerpool.h"
#include "tiles/pavementcolors.h"
#include "tiles/tileengine.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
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
    std::optional<TOrmMapWriter> Orm;
};

// The files of a render: those put in place together, the images read into
// the material and never put in place, and the material last among the
// first.
class TRenderFiles {
public:
    TRenderFiles(const TRenderRequest &Request, const std::vector<TRenderOutput> &Images)
        : FPlaced(PlacedPaths(Request, Images))
    {
        for (std::size_t Index = 0, Placed = 0; Index < Images.size(); ++Index) {
            if (!Images[Index].Held) {
                FImages.push_back(&FPlaced[Placed++]);
                continue;
            }
            // What is not a regular file would be written directly, not
            // under a temporary name, and a pipe would wait for a reader.
            std::error_code Error;
            const std::filesystem::file_status Status = std::filesystem::status(Utf8Path(Images[Index].Destination), Error);
            if (std::filesystem::exists(Status) && !std::filesystem::is_regular_file(Status))
                throw std::runtime_error("cannot make " + QuotedText(Images[Index].Destination) +
                    " for the GLB file under a temporary name: it is not a regular file");
            FHeld.push_back(std::make_unique<TOutputFile>(Images[Index].Destination));
            FImages.push_back(FHeld.back().get());
        }
        for (std::size_t File = 0; File < FImages.size(); ++File)
            // As compressors do: the bytes would only garble the screen.
            if (FImages[File]->IsTerminal())
                throw std::runtime_error(FImages[File]->Named() + " is a terminal, which cannot show an image; redirect it or name a file");
    }

    TOutputFile &Image(std::size_t Index) { return *FImages[Index]; }
    TOutputFile &Material() { return FPlaced[FImages.size() - FHeld.size()]; }
    void Commit() { FPlaced.Commit(); }

private:
    static std::vector<std::string> PlacedPaths(const TRenderRequest &Request, const std::vector<TRenderOutput> &Images)
    {
        std::vector<std::string> Paths;
        for (const TRenderOutput &Image : Images)
            if (!Image.Held)
                Paths.push_back(Image.Destination);
        if (Request.Material)
            Paths.push_back(Request.Material->Destination);
        return Paths;
    }

    TOutputFileGroup FPlaced;
    std::vector<std::unique_ptr<TOutputFile>> FHeld;
    std::vector<TOutputFile *> FImages;
};

// What the material file says of its images, which are complete.
TMaterialDescription DescriptionOf(const TRenderRequest &Request, TRenderFiles &Files, std::size_t FirstImage)
{
    const TMaterialRequest &Material = *Request.Material;
    const TPavementLook &Look = Request.Pavement;
    const auto Image = [&](std::size_t Index) {
        TOutputFile &File = Files.Image(FirstImage + Index);
        if (Material.Images[Index].Held)
            File.Close();
        const std::string &Temporary = File.TemporaryPath();
        return TMaterialImage{FileNameOf(Material.Images[Index].Destination), Temporary.empty() ? Material.Images[Index].Destination : Temporary};
    };
    return {MaterialFiles(Material.Destination, Material.Images[3].Format).Name, Look.Columns * Material.TileMetres,
        Look.Rows * Material.TileMetres, Image(0), Image(1), Image(2), FileNameOf(Material.Images[3].Destination),
        DisplacementMetres(Look.Normal.Relief, Material.TileMetres)};
}

} // namespace

void RenderPavement(const TRenderRequest &Request, const std::function<TTileGrid()> &DrawGrid, const TBandsDone &BandsDone,
    const TRenderCancel &Cancel)
{
    // Every destination is opened before any work, so that one that cannot
    // be written is refused at once.
    const std::vector<TRenderOutput> Images = Request.Images();
    TRenderFiles Files(Request, Images);

    const TPavementLook &Look = Request.Pavement;
    const TTileGrid Grid = DrawGrid();
    TTileEngine Engine(Look.Scale(), Look.TileColor);
    const TTileVariation Variation(Look.Variation, Request.Seed.value_or(0), Request.PavementNumber);
    const auto Width = static_cast<int>(Request.Width()), Height = static_cast<int>(Request.Height());
    const TBandContents Contents{Request.NeedsPixels(), Request.NeedsHeights()};
    const TBandPlan Plan(Look.Columns, Look.Rows, Look.Scale(), Contents);
    const TRowHeights Rows(Grid, Engine, Variation);
    std::vector<TOutputWriter> Writers(Images.size());
    for (std::size_t Index = 0; Index < Images.size(); ++Index) {
        const TRenderOutput &Output = Images[Index];
        TOutputWriter &Writer = Writers[Index];
        TEncoderSettings Settings = Request.EncoderSettings(Output);
        if (Output.Color == TImageColor::Indexed)
            for (const TGraphicsColor Color : PavementColors(Look.TileColor, Look.Variation))
                Settings.Palette.push_back({Red(Color), Green(Color), Blue(Color)});
        Writer.Encoder = StartImage(Output.Format, Files.Image(Index), Width, Height, Settings);
        switch (Output.Map) {
        case TMapKind::Albedo:
            break;
        case TMapKind::Height:
            Writer.Heights.emplace(*Writer.Encoder, Width, ExactHeightOf(Grid, Engine, Variation), Output.Color);
            break;
        case TMapKind::Normal:
            Writer.Normals.emplace(*Writer.Encoder, Width, Height, Look.Scale().PixelsPerTile(),
                TNormalSettings{Output.Convention.value_or(Look.Normal.Convention), Look.Normal.Relief}, LastRowHeights(Rows),
                ExactHeightOf(Grid, Engine, Variation), Plan.BandRows(), Request.Threads, Cancel, TileTopsOf(Grid, Engine, Variation));
            break;
        case TMapKind::Roughness:
            Writer.Roughness.emplace(*Writer.Encoder, Width, Look.SurfaceRoughness, ExactHeightOf(Grid, Engine, Variation));
            break;
        case TMapKind::Occlusion:
            Writer.Occlusion.emplace(*Writer.Encoder, Rows, Look.Normal.Relief, Request.Threads);
            break;
        case TMapKind::Orm:
            Writer.Orm.emplace(*Writer.Encoder, Rows, Look.Normal.Relief, Look.SurfaceRoughness, Request.Threads);
            break;
        }
    }

    const std::int64_t Bands = Plan.BandCount();
    std::int64_t Done = 0;
    BandsDone(Done, Bands);
    // The files take each band side by side, as many at once as there are
    // threads: one file's work no longer waits for another's.
    const int Parts = std::clamp(static_cast<int>(Writers.size()), 1, Request.Threads);
    TWorkerPool FileWorkers(Parts, "file-writing");
    RenderBands(Grid, Engine, Request.Threads, Contents, [&](const TBand &Band) {
        // A shorter row of tiles' last band may hold no row.
        if (Band.Rows > 0)
            FileWorkers.Run(Parts, [&](int Part) {
                for (std::size_t Index = static_cast<std::size_t>(Part); Index < Writers.size(); Index += static_cast<std::size_t>(Parts)) {
                    TOutputWriter &Writer = Writers[Index];
                    if (Writer.Heights)
                        Writer.Heights->WriteRows(Band.Heights, Band.FirstRow);
                    else if (Writer.Normals)
                        Writer.Normals->WriteRows(Band.Heights, Band.FirstRow);
                    else if (Writer.Roughness)
                        Writer.Roughness->WriteRows(Band.Heights, Band.FirstRow);
                    else if (Writer.Occlusion)
                        Writer.Occlusion->WriteRows(Band.Heights, Band.FirstRow);
                    else if (Writer.Orm)
                        Writer.Orm->WriteRows(Band.Heights, Band.FirstRow);
                    else
                        Writer.Encoder->WriteRows(Band.Pixels);
                }
            });
        BandsDone(++Done, Bands);
    }, Cancel, Variation);
    for (TOutputWriter &Writer : Writers) {
        if (Writer.Normals)
            Writer.Normals->Finish();
        if (Writer.Occlusion)
            Writer.Occlusion->Finish();
        if (Writer.Orm)
            Writer.Orm->Finish();
    }
    // Every file is complete before any is put in place.
    for (TOutputWriter &Writer : Writers)
        Writer.Encoder->Finish();
    if (Request.Material)
        WriteMaterial(Files.Material(), *GltfContainerOfPath(Request.Material->Destination),
            DescriptionOf(Request, Files, Request.Outputs.size()));
    Cancel.ThrowIfRequested();
    Files.Commit();
}
