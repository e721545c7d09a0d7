#include "render/renderpavement.h"

#include "imagefile/outputfilegroup.h"
#include "render/pavementmaps.h"
#include "tiles/pavementcolors.h"

#include <memory>
#include <stdexcept>
#include <vector>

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
    TPavementMaps Render(Look, Grid);
    const auto Width = static_cast<int>(Request.Width()), Height = static_cast<int>(Request.Height());
    std::vector<std::unique_ptr<TImageEncoder>> Encoders;
    std::vector<TMapEncoder> Maps;
    for (std::size_t Index = 0; Index < Request.Outputs.size(); ++Index) {
        const TRenderOutput &Output = Request.Outputs[Index];
        TEncoderSettings Settings = Request.EncoderSettings(Output);
        if (Output.Color == TImageColor::Indexed)
            for (const TGraphicsColor Color : PavementColors(Look.TileColor))
                Settings.Palette.push_back({Red(Color), Green(Color), Blue(Color)});
        Encoders.push_back(StartImage(Output.Format, Files[Index], Width, Height, Settings));
        Maps.push_back({Output.Map, Output.Color, *Encoders.back()});
    }
    Render.Render(Maps, Request.Threads, BandsDone, Cancel);
    // Every file is complete before any is put in place.
    for (const std::unique_ptr<TImageEncoder> &Encoder : Encoders)
        Encoder->Finish();
    Cancel.ThrowIfRequested();
    Files.Commit();
}
