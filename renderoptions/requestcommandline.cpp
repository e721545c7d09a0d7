/*
 * Builds a paver-render command line from a render request. It writes only options whose values
 * differ from a default-constructed look, or from what the parser would infer, so the line stays
 * short. Options are gathered as words in the order the request lists its outputs. Each word is
 * then shell-quoted and joined to the next with a single space. Look options that only some files
 * follow are written only where IsLookFollowed says a file of the request uses them.
 */
#include "renderoptions/requestcommandline.h"

#include "imagefile/imageformatnames.h"
#include "platform/runtime/colortext.h"
#include "render/materialrequest.h"
#include "renderoptions/lookfollowers.h"
#include "renderoptions/renderoptions.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// Word as a POSIX shell reads it back: as it is where nothing in it is
// special, else in single quotes, each quote in it closed, escaped and
// opened again.
std::string ShellQuoted(const std::string &Word)
{
    // The empty word is not plain, so it comes out as '', since a shell drops an empty word left
    // unquoted.
    const bool Plain = !Word.empty() && std::all_of(Word.begin(), Word.end(), [](char C) {
        return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || std::string_view("-_./=:,+@%").find(C) != std::string_view::npos;
    });
    if (Plain)
        return Word;
    std::string Quoted = "'";
    for (const char C : Word)
        Quoted += C == '\'' ? std::string("'\\''") : std::string(1, C);
    return Quoted + "'";
}

} // namespace

std::string CommandLineOf(const TRenderRequest &Request)
{
    const TPavementLook Defaults;
    const TPavementLook &Look = Request.Pavement;
    std::vector<std::string> Words{"paver-render"};
    const auto Add = [&Words](std::string_view Option, const std::string &Value) { Words.insert(Words.end(), {std::string(Option), Value}); };
    if (Request.Seed)
        Add("--seed", std::to_string(*Request.Seed));
    // Pavement 1 is written as no option, which the parser reads back as 1.
    if (Request.PavementNumber != 1)
        Add("--pavement", std::to_string(Request.PavementNumber));
    if (Look.Columns != Defaults.Columns || Look.Rows != Defaults.Rows)
        Add("--tiles", std::to_string(Look.Columns) + "x" + std::to_string(Look.Rows));
    // With an image size set, the tile size is not written, even when it differs from the default.
    if (Look.ImageSize)
        Add("--size", std::to_string(Look.ImageSize->Width) + "x" + std::to_string(Look.ImageSize->Height));
    else if (Look.TileSize != Defaults.TileSize)
        Add("--tile-size", std::to_string(Look.TileSize));
    if (Look.TileColor != Defaults.TileColor)
        Add("--tile-color", HexOfColor(Look.TileColor));
    if (Look.Variation != Defaults.Variation)
        Add("--variation", DecimalText(Look.Variation));
    for (const TRenderOutput &Output : Request.Outputs) {
        Add(OptionOfMap(Output.Map), Output.Destination);
        // --format is the albedo's, or with none a map's on standard output.
        if (Output.Map != TMapKind::Albedo) {
            // A map written to a file takes no --format here. On standard output it needs one only
            // when its format is not the map kind's own.
            if (Output.Destination == StandardOutput && Output.Format != MapKindInfo(Output.Map).OwnFormat)
                Add("--format", std::string(ImageFormatName(Output.Format)));
            continue;
        }
        // An albedo file whose extension already gives its format needs no --format. Standard
        // output has no extension, so there it always gets one.
        if (Output.Destination == StandardOutput || ImageFormatOfPath(Output.Destination) != Output.Format)
            Add("--format", std::string(ImageFormatName(Output.Format)));
    }
    if (Request.Material) {
        Add(MaterialOptionName(), Request.Material->Destination);
        if (Request.Material->TileMetres != DefaultTileMetres)
            Add(LongNameOf(TOptionId::TileMetres), DecimalText(Request.Material->TileMetres));
    }
    // --color is a PNG albedo's, which the material's follows.
    const TRenderOutput *Albedo = Request.OutputOf(TMapKind::Albedo);
    // The material's albedo decides --color when there is no albedo output, or when that output is
    // not PNG.
    const bool MaterialsAlbedo = Request.Material && (!Albedo || Albedo->Format != TImageFormat::Png);
    if (MaterialsAlbedo)
        Albedo = &Request.Material->Albedo;
    // This is the colour the parser would choose unasked; for the material's albedo it passes
    // through MaterialBaseColor.
    const auto Unasked = [&](const TRenderOutput &Image) {
        const TImageColor Default = DefaultColor(Image.Map, Image.Format, Look);
        return MaterialsAlbedo ? MaterialBaseColor(Default) : Default;
    };
    if (Albedo && Albedo->Color != Unasked(*Albedo))
        Add("--color", std::string(NameOf(ColorNames, Albedo->Color)));
    const std::vector<TRenderOutput> Images = Request.Images();
    if (IsLookFollowed(TOptionId::SurfaceRoughness, Request) && Look.SurfaceRoughness != Defaults.SurfaceRoughness)
        Add(LongNameOf(TOptionId::SurfaceRoughness), DecimalText(Look.SurfaceRoughness));
    if (IsLookFollowed(TOptionId::Relief, Request) && Look.Normal.Relief != Defaults.Normal.Relief)
        Add(LongNameOf(TOptionId::Relief), DecimalText(Look.Normal.Relief));
    if (IsLookFollowed(TOptionId::NormalConvention, Request) && Look.Normal.Convention != Defaults.Normal.Convention)
        Add(LongNameOf(TOptionId::NormalConvention), std::string(NameOf(ConventionNames, Look.Normal.Convention)));
    // Only the first PNG among Images is consulted for --compression.
    const auto Png = std::find_if(Images.begin(), Images.end(), [](const TRenderOutput &Image) { return Image.Format == TImageFormat::Png; });
    if (Png != Images.end() && Png->Compression != TCompression::Default)
        Add("--compression", std::string(NameOf(CompressionNames, Png->Compression)));
    std::string Line;
    // Words are joined by single spaces, each quoted on its own.
    for (const std::string &Word : Words)
        Line.append(Line.empty() ? "" : " ").append(ShellQuoted(Word));
    return Line;
}
