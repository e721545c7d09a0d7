#include "render/renderpavement.h"

#include "imagefile/outputfilegroup.h"
#include "platform/runtime/random.h"
#include "render/bandrenderer.h"
#include "render/exactheight.h"
#include "render/heightmapwriter.h"
#include "render/normalmapwriter.h"
#include "render/progress.h"
#include "tiles/tileengine.h"

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// The heights of the image's last pixel row, which the normals of its first
// row take as the row above.
std::vector<double> LastRowHeights(const TTileGrid &Grid, const TTileEngine &Engine)
{
    const int Size = Engine.TileSize();
    std::vector<TGroove> Grooves;
    for (int Column = 0; Column < Grid.Columns(); ++Column)
        Grooves.push_back(Grid.At(Column, Grid.Rows() - 1));
    std::vector<double> Heights(Grooves.size() * static_cast<std::size_t>(Size));
    Engine.WriteHeights(Grooves, Size - 1, Size, Heights.data(), static_cast<std::ptrdiff_t>(Heights.size()));
    return Heights;
}

// The files of the render, which are the outputs asked for among these.
enum TOutputIndex : std::size_t { AlbedoOutput, HeightOutput, NormalOutput };

} // namespace

void RenderPavement(const TRenderOptions &Options)
{
    std::optional<TProgress> Progress;
    RenderPavement(
        Options,
        [&Options] {
            const std::uint32_t Seed = Options.Seed ? *Options.Seed : ClockSeed();
            if (!Options.Seed)
                std::fprintf(stderr, "seed: %u\n", static_cast<unsigned>(Seed));
            SetRandSeed(Seed);
            return TTileGrid::Draw(Options.Columns, Options.Rows);
        },
        [&Progress](std::int64_t Done, std::int64_t Total) {
            if (!Progress)
                Progress.emplace(Total);
            if (Done > 0)
                Progress->Advance();
        });
}

void RenderPavement(const TRenderOptions &Options, const std::function<TTileGrid()> &DrawGrid, const TBandsDone &BandsDone)
{
    // Every destination is opened before any work, so that one that cannot
    // be written is refused at once.
    std::vector<std::string> Paths;
    std::array<std::optional<std::size_t>, 3> FileOf;
    for (const auto &[Index, Path] : {std::pair{AlbedoOutput, &Options.Output}, std::pair{HeightOutput, &Options.HeightOutput},
             std::pair{NormalOutput, &Options.NormalOutput}}) {
        if (Path->empty())
            continue;
        FileOf[Index] = Paths.size();
        Paths.push_back(*Path);
    }
    TOutputFileGroup Files(Paths);
    for (std::size_t File = 0; File < Paths.size(); ++File)
        // As compressors do: the bytes would only garble the screen.
        if (Files[File].IsTerminal())
            throw std::runtime_error(Files[File].Named() + " is a terminal, which cannot show an image; redirect it or name a file");

    const TTileGrid Grid = DrawGrid();
    TTileEngine Engine(Options.TileSize, Options.TileColor);
    const int Width = Options.Columns * Options.TileSize;
    const int Height = Options.Rows * Options.TileSize;
    std::array<std::unique_ptr<TImageEncoder>, 3> Encoders;
    if (FileOf[AlbedoOutput])
        Encoders[AlbedoOutput] = StartImage(Options.Format, Files[*FileOf[AlbedoOutput]], Width, Height, EncoderSettings(Options));
    std::optional<THeightMapWriter> HeightMap;
    if (FileOf[HeightOutput]) {
        Encoders[HeightOutput] = StartImage(Options.HeightFormat, Files[*FileOf[HeightOutput]], Width, Height, HeightEncoderSettings(Options));
        HeightMap.emplace(*Encoders[HeightOutput], Width, ExactHeightOf(Grid, Engine), HeightEncoderSettings(Options).Color);
    }
    std::optional<TNormalMapWriter> NormalMap;
    if (FileOf[NormalOutput]) {
        Encoders[NormalOutput] = StartImage(Options.NormalFormat, Files[*FileOf[NormalOutput]], Width, Height, NormalEncoderSettings(Options));
        NormalMap.emplace(*Encoders[NormalOutput], Width, Height, Options.TileSize, Options.Normal, LastRowHeights(Grid, Engine),
            ExactHeightOf(Grid, Engine), Options.Threads);
    }

    const TBandContents Contents = BandContents(Options);
    const std::int64_t Bands = TBandPlan(Options.Columns, Options.Rows, Options.TileSize, Contents).BandCount();
    std::int64_t Done = 0;
    BandsDone(Done, Bands);
    RenderBands(Grid, Engine, Options.Threads, Contents, [&](const TBand &Band) {
        if (Encoders[AlbedoOutput])
            Encoders[AlbedoOutput]->WriteRows(Band.Pixels);
        if (HeightMap)
            HeightMap->WriteRows(Band.Heights, Band.FirstRow);
        if (NormalMap)
            NormalMap->WriteRows(Band.Heights, Band.FirstRow);
        BandsDone(++Done, Bands);
    });
    if (NormalMap)
        NormalMap->Finish();
    // Every file is complete before any is put in place.
    for (const std::unique_ptr<TImageEncoder> &Encoder : Encoders)
        if (Encoder)
            Encoder->Finish();
    Files.Commit();
}
