#include "render/renderpavement.h"

#include "imagefile/outputfilegroup.h"
#include "material/materialfiles.h"
#include "material/materialwriter.h"
#include "platform/runtime/quotedtext.h"
#include "platform/runtime/threadpool.h"
#include "platform/runtime/utf8path.h"
#include "render/materialrequest.h"
#include "render/pavementmaps.h"
#include "render/requestcheck.h"
#include "tiles/groove.h"
#include "tiles/pavementcolors.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// The files put in place, once the material's folder is known: a missing
// one is named with the material, not with the first of its images, which
// the user never typed.
std::vector<std::string> PlacedFilesOf(const TRenderRequest &Request)
{
    if (Request.Material) {
        const std::filesystem::path Folder = Utf8Path(Request.Material->Destination).parent_path();
        std::error_code Error;
        const std::filesystem::file_status Status = std::filesystem::status(Folder, Error);
        // An error of its own (a folder that may not be searched) is left
        // to the files' own refusal, with the system's reason.
        if (!Folder.empty() && Status.type() != std::filesystem::file_type::none && !std::filesystem::is_directory(Status))
            throw std::runtime_error("cannot create " + QuotedText(Request.Material->Destination) + ": its folder " + QuotedText(Utf8Name(Folder)) +
                (std::filesystem::exists(Status) ? " is not a folder" : " does not exist"));
    }
    return Request.PlacedFiles();
}

// The files of a render: those put in place together (the maps, the
// material's images beside it, and last the material itself), and the
// images that a .glb holds, read into it and never put in place.
class TRenderFiles {
public:
    TRenderFiles(const TRenderRequest &Request, const std::vector<TRenderOutput> &Images)
        : FPlaced(PlacedFilesOf(Request))
    {
        for (std::size_t Index = 0, Placed = 0; Index < Images.size(); ++Index) {
            if (!Images[Index].Held) {
                FImages.push_back(&FPlaced[Placed++]);
                continue;
            }
            // Under a temporary name of the .glb's own: whatever has the
            // image's name beside it is never touched.
            FHeld.push_back(TOutputFile::Scratch(Request.Material->Destination));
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
    TOutputFileGroup FPlaced;
    std::vector<std::unique_ptr<TOutputFile>> FHeld;
    std::vector<TOutputFile *> FImages;
};

// What the material file says of its images, which are complete.
TMaterialDescription DescriptionOf(const TRenderRequest &Request, TRenderFiles &Files, std::size_t FirstImage)
{
    const TMaterialRequest &Material = *Request.Material;
    const TPavementLook &Look = Request.Pavement;
    // The material's images come in the order of TMaterialRequest::Images.
    const auto Image = [&](const TRenderOutput &Output, std::size_t Index) {
        TOutputFile &File = Files.Image(FirstImage + Index);
        if (Output.Held)
            File.Close();
        const std::string &Temporary = File.TemporaryPath();
        return TMaterialImage{FileNameOf(Output.Destination), Temporary.empty() ? Output.Destination : Temporary};
    };
    return {MaterialFiles(Material.Destination, Material.Displacement.Format).Name, Look.Columns * Material.TileMetres,
        Look.Rows * Material.TileMetres, Image(Material.Albedo, 0), Image(Material.Normals, 1), Image(Material.Orm, 2),
        FileNameOf(Material.Displacement.Destination), DisplacementMetres(Look.Normal.Relief, Material.TileMetres)};
}

// The grooves skipped between two looks at the cancellation: a few
// milliseconds' work.
constexpr std::uint64_t SkipStep = std::uint64_t{1} << 20;

// Request's pavement, drawn from its seed; the grooves of the pavements
// before it are skipped in steps, each told.
TTileGrid DrawnGrid(const TRenderRequest &Request, const TBandsDone &Progress, const TRenderCancel &Cancel)
{
    TRandomGenerator Generator(Request.Seed.value());
    if (const std::uint64_t Skipped = SkippedTiles(Request); Skipped > 0) {
        const auto Steps = static_cast<std::int64_t>((Skipped + SkipStep - 1) / SkipStep);
        Progress(0, Steps);
        for (std::int64_t Step = 0; Step < Steps; ++Step) {
            Cancel.ThrowIfRequested();
            SkipGrooves(Generator, std::min(SkipStep, Skipped - static_cast<std::uint64_t>(Step) * SkipStep));
            Progress(Step + 1, Steps);
        }
    }
    return TTileGrid::Draw(Generator, Request.Pavement.Columns, Request.Pavement.Rows);
}

void RenderInto(const TRenderRequest &Request, const std::vector<TRenderOutput> &Images, TRenderFiles &Files, const TTileGrid &Grid,
    const TBandsDone &BandsDone, const TRenderCancel &Cancel)
{
    const TPavementLook &Look = Request.Pavement;
    TPavementMaps Render(Look, Grid, TTileVariation(Look.Variation, Request.Seed.value_or(0), Request.PavementNumber));
    // The render's one pool of threads, for its bands, its writers and its
    // encoders; before the encoders, which use it until they are gone.
    TThreadPool Pool(Request.Threads);
    const auto Width = static_cast<int>(Request.Width()), Height = static_cast<int>(Request.Height());
    std::vector<std::unique_ptr<TImageEncoder>> Encoders;
    std::vector<TMapEncoder> Maps;
    for (std::size_t Index = 0; Index < Images.size(); ++Index) {
        const TRenderOutput &Output = Images[Index];
        TEncoderSettings Settings = Request.EncoderSettings(Output);
        Settings.Pool = &Pool;
        Settings.Stop = Cancel.Token();
        if (Output.Color == TImageColor::Indexed)
            for (const TGraphicsColor Color : PavementColors(Look.TileColor, Look.Variation))
                Settings.Palette.push_back({Red(Color), Green(Color), Blue(Color)});
        Encoders.push_back(StartImage(Output.Format, Files.Image(Index), Width, Height, Settings));
        Maps.push_back({Output.Map, Output.Color, Output.Convention, *Encoders.back()});
    }
    Render.Render(Maps, Pool, BandsDone, Cancel);
    // Every file is complete before any is put in place.
    for (const std::unique_ptr<TImageEncoder> &Encoder : Encoders)
        Encoder->Finish();
    if (Request.Material)
        WriteMaterial(Files.Material(), *GltfContainerOfPath(Request.Material->Destination),
            DescriptionOf(Request, Files, Request.Outputs.size()));
    Cancel.ThrowIfRequested();
    Files.Commit();
}

} // namespace

void RenderPavement(const TRenderRequest &Request, const TTileGrid &Grid, const TBandsDone &BandsDone, const TRenderCancel &Cancel)
{
    const std::vector<TRenderOutput> Images = Request.Images();
    // Every destination is opened before any work, so that one that cannot
    // be written is refused at once.
    TRenderFiles Files(Request, Images);
    RenderInto(Request, Images, Files, Grid, BandsDone, Cancel);
}

void RenderPavement(const TRenderRequest &Request, const TBandsDone &Progress, const TRenderCancel &Cancel)
{
    const std::vector<TRenderOutput> Images = Request.Images();
    // Before the skip, which may take a while.
    TRenderFiles Files(Request, Images);
    RenderInto(Request, Images, Files, DrawnGrid(Request, Progress, Cancel), Progress, Cancel);
}
