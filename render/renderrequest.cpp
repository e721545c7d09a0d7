#include "render/renderrequest.h"

#include "tiles/pavementcolors.h"
#include "tiles/pavementgenerator.h"

#include <algorithm>

static_assert(DefaultTiles == TPavementGenerator::PavementTiles, "a render's tiles are the window's unless told");

std::vector<TRenderOutput> TRenderRequest::Images() const
{
    std::vector<TRenderOutput> All = Outputs;
    if (Material)
        for (TRenderOutput &Image : Material->Images())
            All.push_back(std::move(Image));
    return All;
}

std::vector<std::string> TMaterialRequest::PlacedFiles() const
{
    std::vector<std::string> Files;
    for (const TRenderOutput &Image : Images())
        if (!Image.Held)
            Files.push_back(Image.Destination);
    Files.push_back(Destination);
    return Files;
}

std::vector<std::string> TRenderRequest::PlacedFiles() const
{
    std::vector<std::string> Files;
    for (const TRenderOutput &Output : Outputs)
        Files.push_back(Output.Destination);
    if (Material)
        for (const std::string &File : Material->PlacedFiles())
            Files.push_back(File);
    return Files;
}

const TRenderOutput *TRenderRequest::OutputOf(TMapKind Map) const
{
    const auto Found = std::find_if(Outputs.begin(), Outputs.end(), [Map](const TRenderOutput &Output) { return Output.Map == Map; });
    return Found == Outputs.end() ? nullptr : &*Found;
}

bool TRenderRequest::NeedsPixels() const
{
    const std::vector<TRenderOutput> Made = Images();
    return std::any_of(Made.begin(), Made.end(), [](const TRenderOutput &Output) { return !MapKindInfo(Output.Map).FromHeights; });
}

bool TRenderRequest::NeedsHeights() const
{
    const std::vector<TRenderOutput> Made = Images();
    return std::any_of(Made.begin(), Made.end(), [](const TRenderOutput &Output) { return MapKindInfo(Output.Map).FromHeights; });
}

TImageColor DefaultColor(TMapKind Kind, TImageFormat Format, const TPavementLook &Look)
{
    const bool Grey = IsGrey(Look.TileColor);
    const bool Indexed = Kind == TMapKind::Albedo && Format == TImageFormat::Png && !Grey;
    return DefaultColor(Kind, Format, Grey, !Indexed || PavementColors(Look.TileColor, Look.Variation).size() <= MaxPaletteColors);
}
