#include "render/requestcheck.h"

#include "imagefile/destinationidentity.h"
#include "tiles/pavementcolors.h"

#include <algorithm>
#include <vector>

namespace {

std::optional<TRequestProblem> OutputProblem(const TRenderRequest &Request, const TRenderOutput &Output, std::size_t Index)
{
    if (!MapKindInfo(Output.Map).Formats.Holds(Output.Format))
        return TRequestProblem{TRequestRule::FormatCannotHoldMap, Index};
    if (!MissingEncoder(Output.Format).empty())
        return TRequestProblem{TRequestRule::FormatNotBuilt, Index};
    if (Output.Map != TMapKind::Albedo)
        return HoldsRows(Output.Format, Output.Color, RowFormatOf(Output.Map, Output.Color))
            ? std::nullopt
            : std::optional(TRequestProblem{TRequestRule::ColorNotStored, Index});
    const bool Grey = IsGrey(Request.Pavement.TileColor);
    if (!Grey && Output.Format == TImageFormat::Pgm)
        return TRequestProblem{TRequestRule::TileColorNotGrey, Index};
    if (!Grey && Output.Color == TImageColor::Grey)
        return TRequestProblem{TRequestRule::GreyOfColouredTiles, Index};
    if (const std::optional<TImageColor> Stored = StoredColor(Output.Format, Output.Color); Stored && *Stored != Output.Color)
        return TRequestProblem{TRequestRule::ColorNotStored, Index};
    if (Output.Color == TImageColor::Indexed)
        if (const std::size_t Colours = PavementColors(Request.Pavement.TileColor, Request.Pavement.Variation).size(); Colours > MaxPaletteColors) {
            TRequestProblem Problem{TRequestRule::TooManyColours, Index};
            Problem.Colours = Colours;
            return Problem;
        }
    return std::nullopt;
}

} // namespace

std::optional<TRequestProblem> CheckRequest(const TRenderRequest &Request, const TMachine &Machine)
{
    const std::vector<TRenderOutput> Images = Request.Images();
    if (Images.empty())
        return TRequestProblem{TRequestRule::NoOutput};
    for (std::size_t Index = 0; Index < Images.size(); ++Index)
        if (std::optional<TRequestProblem> Problem = OutputProblem(Request, Images[Index], Index))
            return Problem;

    if (const std::optional<TImageSize> Size = Request.Pavement.ImageSize; Size && !FitsTiles(*Size, Request.Pavement.Columns, Request.Pavement.Rows))
        return TRequestProblem{TRequestRule::SizeNotFittingTiles};
    if (std::max(Request.Width(), Request.Height()) > MaxImageSide)
        return TRequestProblem{TRequestRule::ImageTooLarge};

    std::vector<TDestinationIdentity> Identities;
    for (const TRenderOutput &Output : Images)
        Identities.push_back(DestinationIdentity(Output.Destination));
    if (Request.Material)
        Identities.push_back(DestinationIdentity(Request.Material->Destination));
    const auto IsHeld = [&Images](std::size_t Index) { return Index < Images.size() && Images[Index].Held; };
    for (std::size_t Index = 0; Index < Identities.size(); ++Index)
        for (std::size_t Other = 0; Other < Index; ++Other)
            // A held image is never put in place, whatever else is.
            if (!IsHeld(Index) && !IsHeld(Other) && SameDestination(Identities[Index], Identities[Other]))
                return TRequestProblem{TRequestRule::SameFile, Index, Other};

    const TMemoryNeed Need = RenderMemoryNeed(Request);
    if (Need.Total() > Machine.MemoryBytes)
        return TRequestProblem{TRequestRule::NotEnoughMemory, 0, 0, Need, Machine.MemoryBytes};
    return std::nullopt;
}
