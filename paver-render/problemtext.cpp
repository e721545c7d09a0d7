/*
 * Turns a request problem into the one-line message paver-render prints, naming the options that
 * made it and the values they were given. ProblemText switches on the problem's rule and builds
 * each sentence from small helpers: destinations are quoted or called standard output, sizes read
 * as WxH, tiles are told by their pixel size or by the image size, and the memory case names the
 * option behind the largest share of the need. FormatInProse and FormatsOfMap word the formats a
 * file may take, for use in other messages too.
 */
#include "paver-render/problemtext.h"

#include "imagefile/imageformatnames.h"
#include "paver-render/arguments.h"
#include "platform/runtime/colortext.h"
#include "platform/runtime/quotedtext.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace {

std::string Destination(const std::string &Path)
{
    // "-" stands for standard output, as in "-o -"; any other path is quoted.
    return Path == "-" ? "standard output" : QuotedText(Path);
}

std::string SizeText(TImageSize Size)
{
    // Written with no spaces, e.g. "2048x1024"; the too-large message instead spaces its " x ".
    return std::to_string(Size.Width) + "x" + std::to_string(Size.Height);
}

// "30000x30000 tiles of 30 pixels", or "10x10 tiles in 4096x4096 pixels".
std::string TilesInProse(const TPavementLook &Look)
{
    const std::string Tiles = std::to_string(Look.Columns) + "x" + std::to_string(Look.Rows) + " tiles";
    // An image size, when given, takes precedence, and the tile size is then not shown at all.
    return Look.ImageSize ? Tiles + " in " + SizeText(*Look.ImageSize) + " pixels" : Tiles + " of " + std::to_string(Look.TileSize) + " pixels";
}

// The option that sets the tiles' size: --size where it is given.
std::string SizeOption(const TPavementLook &Look)
{
    return Look.ImageSize ? "--size" : "--tile-size";
}

std::string SizesText(const std::vector<TImageSize> &Sizes)
{
    // Joins the sizes with " or ", e.g. {2048x1024, 4096x2048} gives "2048x1024 or 4096x2048"; an
    // empty list gives an empty text.
    std::string Text;
    for (const TImageSize &Size : Sizes)
        Text += (Text.empty() ? "" : " or ") + SizeText(Size);
    return Text;
}

// "; or --tiles 10x5 or 20x10 fill 2048x1024 exactly", where tiles near
// those of Look do.
std::string TilesFittingText(TImageSize Size, const TPavementLook &Look)
{
    const std::vector<std::pair<int, int>> Tiles = TilesFitting(Size, Look.Columns, Look.Rows);
    std::string Text;
    for (const auto &[Columns, Rows] : Tiles)
        Text += (Text.empty() ? "; or --tiles " : " or ") + std::to_string(Columns) + "x" + std::to_string(Rows);
    // With no fitting tiles the text stays empty, so the message ends at the sizes; one pair takes
    // "fills", two or more take "fill".
    return Text.empty() ? Text : Text + (Tiles.size() == 1 ? " fills " : " fill ") + SizeText(Size) + " exactly";
}

std::string MemoryText(const TRequestProblem &Problem, const TRenderRequest &Request)
{
    const TMemoryNeed &Need = Problem.Need;
    // The option to change is the one behind the largest part.
    const std::string Size = SizeOption(Request.Pavement);
    // Each share of the memory is paired with the option that changes it; the rows depend on both
    // the tile count and the tile size.
    const std::array<std::pair<std::uint64_t, std::string>, 4> Parts{std::pair{Need.Grid, std::string("--tiles")},
        std::pair{Need.Rows, "--tiles and " + Size}, std::pair{Need.Files, Size}, std::pair{Need.Threads, std::string("--threads")}};
    // Only the byte counts are compared, and max_element keeps the first of equal maxima, so a tie
    // goes to the earlier of grid, rows, files, threads; e.g. Grid 2 GiB against Files 3 GiB puts
    // the size option first.
    const auto Largest = std::ranges::max_element(Parts, {}, &std::pair<std::uint64_t, std::string>::first);
    // The thread share and its count are named only when Need.Threads is above 0; either way the
    // parenthesis is closed.
    return Largest->second + ": " + TilesInProse(Request.Pavement) + " need " + MemorySizeText(Need.Total()) +
        " of memory, more than the " + MemorySizeText(Problem.Available) + " available (the tiles " + MemorySizeText(Need.Grid) +
        ", the rows in making " + MemorySizeText(Need.Rows) + ", the files " + MemorySizeText(Need.Files) +
        (Need.Threads > 0 ? ", " + std::to_string(Request.Threads) + " threads " + MemorySizeText(Need.Threads) + " more)" : ")");
}

} // namespace

std::string FormatInProse(TImageFormat Format)
{
    // Each byte goes through unsigned char, so a byte above 127 never reaches toupper as a
    // negative value; e.g. "pgm" gives "a PGM file".
    std::string Name(ImageFormatName(Format));
    for (char &Letter : Name)
        Letter = static_cast<char>(std::toupper(static_cast<unsigned char>(Letter)));
    return "a " + Name + " file";
}

std::string FormatsOfMap(TMapKind Map)
{
    const TMapKindInfo &Kind = MapKindInfo(Map);
    // The float alternative is added only when the map kind's formats include the float format.
    return "a " + KnownExtensions(Map) + " file, which hold its " + std::string(Kind.Samples) +
        (Kind.Formats.Holds(FloatImageFormatName.Value) ? ", or an ." + std::string(FloatImageFormatName.Name) + " file, which holds it in floats" : "");
}

std::string ProblemText(const TRequestProblem &Problem, const TRenderRequest &Request)
{
    // An index past the images stands for the material file, which OptionOf and DestinationOf word
    // by the material's option and destination.
    const std::vector<TRenderOutput> Images = Request.Images();
    // Image Index, or the material file one past them, by its option.
    const auto OptionOf = [&](std::size_t Index) {
        return std::string(Index < Request.Outputs.size() ? OptionOfMap(Images[Index].Map) : MaterialOptionName());
    };
    const auto DestinationOf = [&](std::size_t Index) {
        return Destination(Index < Images.size() ? Images[Index].Destination : Request.Material->Destination);
    };
    // For an index past the images, such as the material's, Output is a default-made output, so
    // the reference is bound in every case.
    const TRenderOutput &Output = Problem.Output < Images.size() ? Images[Problem.Output] : TRenderOutput{};
    const std::string Option = OptionOf(Problem.Output);
    // Worked out once for the three rules that quote the tile colour.
    const std::string TileColor = HexOfColor(Request.Pavement.TileColor);
    switch (Problem.Rule) {
    case TRequestRule::NoOutput:
        return NoOutputText();
    case TRequestRule::SameFile:
        // The other output's option and destination come first in the sentence, this one's second.
        return OptionOf(Problem.OtherOutput) + " and " + Option + ": " + DestinationOf(Problem.OtherOutput) + " and " +
            DestinationOf(Problem.Output) + " are the same file; give each its own";
    case TRequestRule::FormatCannotHoldMap:
        return Option + ": " + QuotedText(Output.Destination) + " is not " + FormatsOfMap(Output.Map);
    case TRequestRule::TileColorNotGrey:
        return "--tile-color: " + TileColor + " is not a grey, which is all a PGM file holds";
    case TRequestRule::GreyOfColouredTiles:
        return "--color: 'grey' does not fit the tile colour " + TileColor + ", whose channels differ";
    case TRequestRule::ColorNotStored:
        // A PGM file is told as holding grey only; any other format here as holding RGB only.
        return "--color: " + FormatInProse(Output.Format) + " holds " + (Output.Format == TImageFormat::Pgm ? "grey" : "RGB") + " only";
    case TRequestRule::TooManyColours:
        // " with --variation" is added only when the variation is not 0.
        return "--color: 'indexed' does not fit the tile colour " + TileColor + (Request.Pavement.Variation != 0 ? " with --variation" : "") +
            ", whose pavement has " + std::to_string(Problem.Colours) +
            " colours, more than the " + std::to_string(MaxPaletteColors) + " of a palette";
    case TRequestRule::ImageTooLarge:
        // Width and height are given with spaces around the x and measured against MaxImageSide.
        return "--tiles and " + SizeOption(Request.Pavement) + ": " + TilesInProse(Request.Pavement) + " make an image of " + std::to_string(Request.Width()) +
            " x " + std::to_string(Request.Height()) + " pixels, more than the " + std::to_string(MaxImageSide) +
            " a side that PNG, PPM and PGM hold";
    case TRequestRule::SizeNotFittingTiles: {
        const TPavementLook &Look = Request.Pavement;
        // E.g. 2048x1024 pixels with 10x10 tiles fail, as 2048 × 10 differs from 1024 × 10; the
        // nearby sizes come from SizesNear, capped at MaxImageSide, and then the tile counts that
        // fit the given size.
        return "--size and --tiles: " + SizeText(*Look.ImageSize) + " pixels do not hold " + std::to_string(Look.Columns) + "x" +
            std::to_string(Look.Rows) + " square tiles, as width x rows must equal height x columns; the nearest sizes that do are " +
            SizesText(SizesNear(*Look.ImageSize, Look.Columns, Look.Rows, MaxImageSide)) + TilesFittingText(*Look.ImageSize, Look);
    }
    case TRequestRule::MaterialNotAFile:
        return std::string(MaterialOptionName()) + ": " + QuotedText(Request.Material->Destination) +
            " is a device or a pipe; a material is a file, with its images as files beside it";
    case TRequestRule::DisplacementShared:
        return std::string(MaterialOptionName()) + ": " + QuotedText(Request.Material->Destination) + " would share its displacement " +
            QuotedText(Request.Material->Displacement.Destination) + " with " + QuotedText(Problem.OtherFile) +
            " beside it; give it a name of its own";
    case TRequestRule::GlbTooLarge:
        return std::string(MaterialOptionName()) + " and " + SizeOption(Request.Pavement) + ": " + TilesInProse(Request.Pavement) +
            " make images that " + QuotedText(Request.Material->Destination) + " holds in " + std::to_string(Problem.LeastBytes) +
            " bytes at least, however well they compress, more than the " + std::to_string(MaxGlbBytes) +
            " of a .glb file; make it a .gltf, which refers to its images, or the tiles smaller";
    case TRequestRule::NotEnoughMemory:
        return MemoryText(Problem, Request);
    case TRequestRule::PavementTooFar:
        return "--pavement: " + std::to_string(Request.PavementNumber) + " of " + std::to_string(Request.Pavement.Columns) + "x" +
            std::to_string(Request.Pavement.Rows) + " tiles lies beyond the pavements a render draws through to reach its own; the largest for these tiles is " +
            std::to_string(LargestPavement(Request.Pavement));
    }
    // A rule value that matches no case gives an empty text.
    return {};
}
