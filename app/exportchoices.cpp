/*
 * Turns the export dialog's choices into a render request. ExportFileName derives each chosen
 * map's file name from the albedo's name, and ExportMaterialName derives the glTF material's name.
 * ExportRequest checks the typed name, each derived name, the material's placed files and then the
 * whole request, and returns the request or the first problem found, as text.
 */
#include "app/exportchoices.h"

#include "app/exportproblemtext.h"
#include "app/windowfilename.h"
#include "imagefile/imageformatnames.h"
#include "material/materialfiles.h"
#include "platform/runtime/quotedtext.h"
#include "platform/runtime/utf8path.h"
#include "render/materialrequest.h"
#include "render/requestcheck.h"

#include <filesystem>

std::string ExportFileName(const std::string &AlbedoName, TMapKind Map)
{
    const TMapKindInfo &Kind = MapKindInfo(Map);
    // A map kind with an empty suffix, such as the albedo's, keeps the name exactly as typed.
    if (Kind.FileSuffix.empty())
        return AlbedoName;
    const std::filesystem::path Path = Utf8Path(AlbedoName);
    std::u8string Extension = Path.extension().u8string();
    // Where the albedo's extension names a format that this map cannot be stored in, the map takes
    // its own format's extension instead; an extension naming no known format is kept as it
    // stands.
    if (const std::optional<TImageFormat> Format = ImageFormatOfPath(AlbedoName); Format && !Kind.Formats.Holds(*Format))
        Extension = Utf8Path(std::string(".").append(ImageFormatName(Kind.OwnFormat))).u8string();
    std::filesystem::path File = Path;
    // replace_filename keeps the folder and puts the stem, the map's suffix and the extension in
    // the file's place.
    File.replace_filename(Path.stem().u8string() + Utf8Path(Kind.FileSuffix).u8string() + Extension);
    return Utf8Name(File);
}

std::string ExportMaterialName(const std::string &AlbedoName, TGltfContainer Container)
{
    std::filesystem::path File = Utf8Path(AlbedoName);
    File.replace_extension(NameOf(GltfContainerExtensions, Container));
    return Utf8Name(File);
}

std::variant<TRenderRequest, std::string> ExportRequest(const TExportChoices &Choices, const TMachine &Machine)
{
    // The name itself first: every file's name is made from it.
    if (IsFolderName(Choices.FileName) || IsOnlyExtension(Choices.FileName) || !ImageFormatOfPath(Choices.FileName))
        return *WindowFileProblem(Choices.FileName);
    // The threads are the machine's default count; the look is copied as chosen, tile size or
    // image size alike.
    TRenderRequest Request;
    Request.Pavement = Choices.Look;
    Request.Threads = DefaultThreads(Machine);
    // Maps are checked in the order of Choices.Maps, and the first bad name ends the export with
    // its problem, so the dialog shows one problem at a time.
    for (const TMapKind Map : Choices.Maps) {
        const std::string Name = ExportFileName(Choices.FileName, Map);
        // A pipe or a device would hold the render, and the window's end,
        // until a reader came; Save As refuses them too.
        if (const std::optional<std::string> Problem = WindowFileProblem(Name))
            return "cannot export to " + QuotedText(Name) + ": " + *Problem;
        const TImageFormat Format = *ImageFormatOfPath(Name);
        // Each output's colour is the default for its map, its file's format and the pavement's
        // look.
        Request.Outputs.push_back({Map, Name, Format, DefaultColor(Map, Format, Request.Pavement)});
    }
    if (Choices.Material) {
        // The material's albedo colour is the default for a PNG albedo, whatever format the albedo
        // file takes; each file the material would place is then checked with ExistingFileProblem,
        // and the first problem stops the export.
        Request.Material = MaterialRequest(ExportMaterialName(Choices.FileName, *Choices.Material), DefaultTileMetres,
            DefaultColor(TMapKind::Albedo, TImageFormat::Png, Request.Pavement), TCompression::Default);
        for (const std::string &Name : Request.Material->PlacedFiles())
            if (const std::optional<std::string> Problem = ExistingFileProblem(Name))
                return "cannot export to " + QuotedText(Name) + ": " + *Problem;
    }
    // The whole request is checked against Machine last, once every name has passed, and any
    // problem is put in the dialog's words with the request for context.
    if (const std::optional<TRequestProblem> Problem = CheckRequest(Request, Machine))
        return ExportProblemText(*Problem, Request);
    return Request;
}
