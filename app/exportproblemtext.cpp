/*
 * Turns a problem found by the request check into the sentence the Export dialog shows, naming
 * each image as its check box does and quoting the numbers from the request. Problem.Output and
 * OtherOutput index Request.Images(), where the chosen outputs come first and the images the
 * material needs beyond them follow. An index past the end of that list names the material file
 * itself. Each rule has its own wording, and a rule not listed in the switch gives an empty text.
 */
#include "app/exportproblemtext.h"

#include "imagefile/imageformatnames.h"
#include "material/materialfiles.h"
#include "platform/runtime/colortext.h"
#include "platform/runtime/quotedtext.h"

std::string ExportProblemText(const TRequestProblem &Problem, const TRenderRequest &Request)
{
    // Kept as a local copy for the whole call, because Output points into it.
    const std::vector<TRenderOutput> Images = Request.Images();
    // Null where the problem concerns the material file, and then Map and Format stay empty.
    const TRenderOutput *Output = Problem.Output < Images.size() ? &Images[Problem.Output] : nullptr;
    // Image Index, a material's image, or the material file one past them.
    const auto Named = [&](std::size_t Index) {
        if (Index >= Images.size())
            return std::string("the material");
        const std::string Name(MapKindInfo(Images[Index].Map).Name);
        // For the material's own images, the first word of the kind's name is dropped. Where the
        // name has no space, find gives npos, and npos plus one wraps to 0, so the whole name
        // stays.
        return Index < Request.Outputs.size() ? Name : "the material's " + Name.substr(Name.find(' ') + 1);
    };
    const std::string Map = Output ? Named(Problem.Output) : std::string();
    const std::string Format = Output ? std::string(ImageFormatName(Output->Format)) : std::string();
    switch (Problem.Rule) {
    case TRequestRule::NoOutput:
        return "no file is chosen";
    case TRequestRule::SameFile:
        return Named(Problem.OtherOutput) + " and " + Named(Problem.Output) + " would be the same file, " +
            QuotedText(Output ? Output->Destination : Request.Material->Destination);
    case TRequestRule::FormatCannotHoldMap:
        return "a ." + Format + " file cannot hold " + Map;
    case TRequestRule::TileColorNotGrey:
        return "the tile colour #" + HexOfColor(Request.Pavement.TileColor) + " is not a grey, which is all a .pgm file holds";
    case TRequestRule::TooManyColours:
    case TRequestRule::GreyOfColouredTiles:
    case TRequestRule::ColorNotStored:
        // Three rules share one wording, since each means the format cannot store the map's
        // colours.
        return "a ." + Format + " file cannot hold the colours of " + Map;
    case TRequestRule::ImageTooLarge:
        return "the image would be larger than the " + std::to_string(MaxImageSide) + " pixels a side that image files hold";
    case TRequestRule::SizeNotFittingTiles:
        return "the image's size does not hold the pavement's tiles square";
    case TRequestRule::MaterialNotAFile:
        return "the material would be a device, not a file";
    case TRequestRule::DisplacementShared:
        return "the material would share its displacement with " + QuotedText(FileNameOf(Problem.OtherFile)) +
            " beside it; choose another name";
    case TRequestRule::GlbTooLarge:
        return "the material's .glb file would take " + MemorySizeText(Problem.LeastBytes) + " at least, more than the 4 GiB it can hold; " +
            "choose a .gltf or a smaller tile size";
    case TRequestRule::PavementTooFar:
        return "pavement " + std::to_string(Request.PavementNumber) + " lies beyond the " + std::to_string(LargestPavement(Request.Pavement)) +
            " that paver-render's --pavement reaches with these tiles";
    case TRequestRule::NotEnoughMemory:
        return "the files need " + MemorySizeText(Problem.Need.Total()) + " of memory, more than the " + MemorySizeText(Problem.Available) +
            " available; choose a smaller tile size";
    }
    // Reached only by a rule value the switch does not list.
    return {};
}
