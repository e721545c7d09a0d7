/*
 * Builds what the Export dialog shows from its choices: the file names beside each check box,
 * greyed where not chosen, the size and colour captions, and either the render request or the
 * reason there is none. ExportView calls ExportRequest once, then keeps its request with the shown
 * pavement's seed and number set, or keeps its problem text. ExportTileSizeLimit asks the same
 * check at a one-pixel tile to find the memory bound, and ReplaceQuestion looks on disk for the
 * request's files before they are written.
 */
#include "app/exportview.h"

#include "platform/runtime/colortext.h"
#include "platform/runtime/utf8path.h"
#include "render/mapkinds.h"
#include "render/materialrequest.h"
#include "render/rendermemory.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

namespace {

// The files that a material writes beside the others, as the dialog shows
// them: itself first, then the images it does not hold.
std::vector<std::string> MaterialFileNames(const std::string &AlbedoName, TGltfContainer Container)
{
    // Only PlacedFiles of this request is kept, so that the names match those an export writes.
    std::vector<std::string> Names =
        MaterialRequest(ExportMaterialName(AlbedoName, Container), DefaultTileMetres, TImageColor::Grey, TCompression::Default).PlacedFiles();
    // PlacedFiles lists the material last, and rotating by one puts it first, so {a.png, b.png,
    // m.gltf} becomes {m.gltf, a.png, b.png}.
    std::rotate(Names.begin(), Names.end() - 1, Names.end());
    return Names;
}

std::string Joined(const std::vector<std::string> &Names)
{
    std::string Text;
    for (const std::string &Name : Names)
        Text.append(Text.empty() ? "" : ", ").append(Name);
    return Text;
}

// As %g writes it, six digits at most and no trailing zeros (6.4, 256),
// but with a point in any locale.
std::string ShortNumber(double Value)
{
    char Text[32];
    // With six significant digits, even 1.23457e+308 fits easily in 32 chars, and Written.ptr
    // marks where the text ends.
    const auto Written = std::to_chars(Text, Text + sizeof Text, Value, std::chars_format::general, 6);
    return {Text, Written.ptr};
}

} // namespace

const TShownFileName &TExportView::MapName(TMapKind Map) const
{
    // MapNames holds one entry per MapKinds entry in the same order, so the offset found here
    // indexes it. A kind missing from MapKinds gives end, and at() then throws out_of_range.
    const auto Kind = std::ranges::find(MapKinds, Map, &TMapKindInfo::Kind);
    return MapNames.at(static_cast<std::size_t>(Kind - MapKinds.begin()));
}

std::string ShownFileName(const std::string &Path)
{
    return Utf8Name(Utf8Path(Path).filename());
}

TExportView ExportView(const TExportChoices &Chosen, TGltfContainer MaterialShown, const TMachine &Machine, std::uint32_t Seed,
    std::uint32_t Number)
{
    TExportView View;
    // Enabled where the kind is among Chosen.Maps.
    for (const TMapKindInfo &Info : MapKinds)
        View.MapNames.push_back({ShownFileName(ExportFileName(Chosen.FileName, Info.Kind)),
            std::ranges::find(Chosen.Maps, Info.Kind) != Chosen.Maps.end()});
    std::vector<std::string> MaterialNames;
    // Names for MaterialShown even when no material is chosen, so the greyed text still shows what
    // would be written.
    for (const std::string &Name : MaterialFileNames(Chosen.FileName, MaterialShown))
        MaterialNames.push_back(ShownFileName(Name));
    View.MaterialNames = {Joined(MaterialNames), Chosen.Material.has_value()};

    const TPavementLook &Look = Chosen.Look;
    const std::string Width = std::to_string(Look.Width());
    // With an image side asked, the text gives the tile size, as in "px, tiles of 6.4 px".
    // Otherwise it gives the image side, as in "256 × 256 pixels".
    View.SizeText = Look.ImageSize ? std::string("px, tiles of ").append(ShortNumber(Look.Scale().PixelsPerTile())).append(" px")
                                     : std::string(Width).append(" × ").append(Width).append(" pixels");
    View.TileColorText = std::string("#").append(HexOfColor(Look.TileColor));

    auto Request = ExportRequest(Chosen, Machine);
    if (auto *Render = std::get_if<TRenderRequest>(&Request)) {
        View.Request = std::move(*Render);
        // Seed and number are set after the check, which sees only Chosen and Machine.
        View.Request->Seed = Seed;
        View.Request->PavementNumber = Number;
    } else {
        View.Problem = std::get<std::string>(Request);
    }
    return View;
}

std::optional<int> ExportTileSizeLimit(const TExportChoices &Chosen, const TMachine &Machine)
{
    // The memory needed grows with the size, which is then left out.
    TExportChoices AtOnePixel = Chosen;
    // ImageSize is dropped so that TileSize 1 holds, rather than a tile size derived from an image
    // side.
    AtOnePixel.Look.TileSize = 1;
    AtOnePixel.Look.ImageSize.reset();
    const auto Request = ExportRequest(AtOnePixel, Machine);
    if (const auto *Render = std::get_if<TRenderRequest>(&Request))
        return std::max(1, LargestTileSize(*Render, Machine));
    return std::nullopt;
}

std::optional<std::string> ReplaceQuestion(const TRenderRequest &Request)
{
    std::vector<std::string> Existing;
    for (const std::string &Name : Request.PlacedFiles()) {
        // The error_code overload does not throw; a failed check counts as absent, so that file is
        // not asked about.
        std::error_code Unknown;
        if (std::filesystem::exists(Utf8Path(Name), Unknown))
            Existing.push_back(ShownFileName(Name));
    }
    if (Existing.empty())
        return std::nullopt;
    // One file gives "a.png is already there. Replace?", and two give "a.png, b.png are already
    // there. Replace?".
    return Joined(Existing).append(Existing.size() == 1 ? " is" : " are").append(" already there. Replace?");
}
