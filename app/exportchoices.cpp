#include "app/exportchoices.h"

#include "app/regularfile.h"
#include "imagefile/imageformatnames.h"
#include "platform/runtime/quotedtext.h"
#include "platform/runtime/utf8path.h"
#include "tiles/pavementgenerator.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <vector>

namespace {

// Name with Suffix before its extension, which becomes Format's own where
// the map cannot be stored in the albedo's format.
std::string MapName(const std::string &Name, std::string_view Suffix, TImageFormat Refused, TImageFormat Instead)
{
    const std::filesystem::path Path = Utf8Path(Name);
    std::u8string Extension = Path.extension().u8string();
    if (ImageFormatOfPath(Name) == Refused)
        Extension = Utf8Path(std::string(".").append(ImageFormatName(Instead))).u8string();
    std::filesystem::path Map = Path;
    Map.replace_filename(Path.stem().u8string() + Utf8Path(Suffix).u8string() + Extension);
    return Utf8Name(Map);
}

// Shortest text that reads back as Value, as the command line takes it.
std::string ExactText(double Value)
{
    std::array<char, 32> Text{};
    const auto End = std::to_chars(Text.data(), Text.data() + Text.size(), Value).ptr;
    return {Text.data(), End};
}

} // namespace

TExportFiles ExportFiles(const TExportChoices &Choices)
{
    TExportFiles Files;
    if (Choices.Albedo)
        Files.Albedo = Choices.FileName;
    if (Choices.Height)
        Files.Height = MapName(Choices.FileName, "-height", TImageFormat::Ppm, TImageFormat::Pgm);
    if (Choices.Normal)
        Files.Normal = MapName(Choices.FileName, "-normal", TImageFormat::Pgm, TImageFormat::Ppm);
    return Files;
}

std::variant<TRenderOptions, std::string> ExportOptions(const TExportChoices &Choices, const TMachine &Machine)
{
    if (!ImageFormatOfPath(Choices.FileName))
        return "the name must end in " + KnownExtensions();
    if (!Choices.Albedo && !Choices.Height && !Choices.Normal)
        return "no file is chosen";

    const TExportFiles Files = ExportFiles(Choices);
    // A pipe or a device would hold the render, and the window's end, until
    // a reader came; Save As refuses them too.
    for (const std::string *Name : {&Files.Albedo, &Files.Height, &Files.Normal})
        if (!Name->empty() && ExistsAndIsNotRegular(*Name))
            return "cannot export to " + QuotedText(*Name) + ": not a regular file";

    const std::string Tiles = std::to_string(TPavementGenerator::PavementTiles);
    std::vector<std::string> Arguments{"--tiles", Tiles + "x" + Tiles, "--tile-size", std::to_string(Choices.TileSize),
        "--tile-color", HexOfColor(Choices.TileColor)};
    for (const auto &[Option, Name] : {std::pair{"--output", &Files.Albedo}, std::pair{"--height", &Files.Height},
             std::pair{"--normal", &Files.Normal}})
        if (!Name->empty())
            Arguments.insert(Arguments.end(), {Option, *Name});
    if (Choices.Normal)
        Arguments.insert(Arguments.end(), {"--normal-convention", std::string(ConventionName(Choices.NormalSettings.Convention)),
            "--relief", ExactText(Choices.NormalSettings.Relief)});

    const std::vector<std::string_view> Views(Arguments.begin(), Arguments.end());
    TParsedArguments Parsed = ParseArguments(Views, Machine);
    if (auto *Error = std::get_if<TUsageError>(&Parsed))
        return std::move(Error->Message);
    return std::get<TRenderOptions>(std::move(Parsed));
}
