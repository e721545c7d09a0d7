#include "render/requestcheck.h"

#include "imagefile/destinationidentity.h"
#include "material/materialfiles.h"
#include "tiles/pavementcolors.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

std::optional<TRequestProblem> OutputProblem(const TRenderRequest &Request, const TRenderOutput &Output, std::size_t Index)
{
    if (!MapKindInfo(Output.Map).Formats.Holds(Output.Format))
        return TRequestProblem{TRequestRule::FormatCannotHoldMap, Index};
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

// A zlib stream of Bytes bytes takes at least its 2 bytes of header, 4 of
// check and Bytes / 1032 of deflate: each code takes a bit at least, and a
// match, a length and a distance code, covers at most 258 bytes, 258 bytes
// in 2 bits; a literal covers one in a bit. Block headers only add.
std::uint64_t LeastZlibBytes(std::uint64_t Bytes)
{
    constexpr std::uint64_t HeaderAndCheck = 6, MostBytesAByte = 258 * 8 / 2;
    return HeaderAndCheck + (Bytes + MostBytesAByte - 1) / MostBytesAByte;
}

// A PNG of Height rows of RowBytes samples takes at least its signature (8
// bytes), header chunk (25), one data chunk's frame (12) and end chunk (12),
// and the zlib stream of its rows, each with its filter byte.
std::uint64_t LeastPngBytes(std::uint64_t RowBytes, std::uint64_t Height)
{
    constexpr std::uint64_t Frame = 8 + 25 + 12 + 12;
    return Frame + LeastZlibBytes((1 + RowBytes) * Height);
}

std::uint64_t TilesOf(const TPavementLook &Look)
{
    return std::uint64_t{static_cast<std::uint32_t>(Look.Columns)} * static_cast<std::uint32_t>(Look.Rows);
}

} // namespace

std::uint64_t LeastGlbBytes(const TRenderRequest &Request)
{
    // Its header (12 bytes) and the headers of its two chunks (8 each).
    std::uint64_t Bytes = 12 + 8 + 8;
    // Each is an 8-bit PNG: RGB of 3 bytes a pixel, grey or indexed of one.
    for (const TRenderOutput &Image : Request.Material->Images())
        if (Image.Held)
            Bytes += LeastPngBytes(static_cast<std::uint64_t>(Request.Width()) * (Image.Color == TImageColor::Rgb ? 3 : 1),
                static_cast<std::uint64_t>(Request.Height()));
    return Bytes;
}

std::uint64_t SkippedTiles(const TRenderRequest &Request)
{
    return std::uint64_t{Request.PavementNumber - 1} * TilesOf(Request.Pavement);
}

std::uint32_t LargestPavement(const TPavementLook &Look)
{
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(MaxSkippedTiles / TilesOf(Look) + 1, UINT32_MAX));
}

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
    if (Request.Material && IsDeviceOrPipe(Request.Material->Destination))
        return TRequestProblem{TRequestRule::MaterialNotAFile, Images.size()};
    if (Request.Material)
        if (std::optional<std::string> Other = MaterialSharingDisplacement(Request.Material->Destination, Request.Material->Displacement.Format)) {
            TRequestProblem Problem{TRequestRule::DisplacementShared, Images.size()};
            Problem.OtherFile = std::move(*Other);
            return Problem;
        }
    if (Request.Material && GltfContainerOfPath(Request.Material->Destination) == TGltfContainer::Glb)
        if (const std::uint64_t Least = LeastGlbBytes(Request); Least > MaxGlbBytes) {
            TRequestProblem Problem{TRequestRule::GlbTooLarge, Images.size()};
            Problem.LeastBytes = Least;
            return Problem;
        }
    if (SkippedTiles(Request) > MaxSkippedTiles)
        return TRequestProblem{TRequestRule::PavementTooFar};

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
