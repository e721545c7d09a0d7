#include "app/exportproblemtext.h"

#include "imagefile/imageformatnames.h"
#include "platform/runtime/colortext.h"
#include "platform/runtime/quotedtext.h"

std::string ExportProblemText(const TRequestProblem &Problem, const TRenderRequest &Request)
{
    const TRenderOutput *Output = Request.Outputs.empty() ? nullptr : &Request.Outputs[Problem.Output];
    const std::string Map = Output ? std::string(MapKindInfo(Output->Map).Name) : std::string();
    const std::string Format = Output ? std::string(ImageFormatName(Output->Format)) : std::string();
    switch (Problem.Rule) {
    case TRequestRule::NoOutput:
        return "no file is chosen";
    case TRequestRule::SameFile:
        return std::string(MapKindInfo(Request.Outputs[Problem.OtherOutput].Map).Name) + " and " + Map + " would be the same file, " +
            QuotedText(Output->Destination);
    case TRequestRule::FormatCannotHoldMap:
        return "a ." + Format + " file cannot hold " + Map;
    case TRequestRule::FormatNotBuilt:
        return MissingEncoder(Output->Format);
    case TRequestRule::TileColorNotGrey:
        return "the tile colour #" + HexOfColor(Request.Pavement.TileColor) + " is not a grey, which is all a .pgm file holds";
    case TRequestRule::TooManyColours:
    case TRequestRule::GreyOfColouredTiles:
    case TRequestRule::ColorNotStored:
        return "a ." + Format + " file cannot hold the colours of " + Map;
    case TRequestRule::ImageTooLarge:
        return "the image would be larger than the " + std::to_string(MaxImageSide) + " pixels a side that image files hold";
    case TRequestRule::SizeNotFittingTiles:
        return "the image's size does not hold the pavement's tiles square";
    case TRequestRule::NotEnoughMemory:
        return "the files need " + MemorySizeText(Problem.Need.Total()) + " of memory, more than the " + MemorySizeText(Problem.Available) +
            " available; choose a smaller tile size";
    }
    return {};
}
