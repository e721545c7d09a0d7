#include "render/mapkinds.h"

#include "imagefile/imageformatnames.h"
#include "platform/runtime/doubletext.h"
#include "render/occlusionmapwriter.h"

#include <algorithm>
#include <array>

namespace {

void Replace(std::string &Text, std::string_view Placeholder, const std::string &Value)
{
    if (const std::size_t At = Text.find(Placeholder); At != std::string::npos)
        Text.replace(At, Placeholder.size(), Value);
}

} // namespace

const TMapKindInfo &MapKindInfo(TMapKind Kind)
{
    return MapKinds[MapKindIndex(Kind)];
}

TImageColor DefaultColor(TMapKind Kind, TImageFormat Format, bool GreyTiles, bool PaletteFits)
{
    switch (Kind) {
    case TMapKind::Albedo:
        // A palette of greys would only add itself; the colours of other
        // tiles are few enough for one, unless the tiles differ.
        if (Format == TImageFormat::Png)
            return GreyTiles ? TImageColor::Grey : PaletteFits ? TImageColor::Indexed : TImageColor::Rgb;
        return *StoredColor(Format, TImageColor::Rgb);
    case TMapKind::Height:
        return Format == TImageFormat::Exr ? TImageColor::Float32 : TImageColor::Grey16;
    case TMapKind::Roughness:
    case TMapKind::Occlusion:
        return TImageColor::Grey;
    case TMapKind::Normal:
    case TMapKind::Orm:
        break;
    }
    return TImageColor::Rgb;
}

std::string KnownExtensions(TMapKind Kind)
{
    const TFormatSet Formats = MapKindInfo(Kind).Formats;
    return KnownExtensions([Formats](TImageFormat Format) { return Formats.Holds(Format); });
}

TRowFormat RowFormatOf(TMapKind Kind, TImageColor Color)
{
    const TSampleType Sample = Color == TImageColor::Grey16 ? TSampleType::UInt16
        : Color == TImageColor::Float32                     ? TSampleType::Float32
                                                            : TSampleType::UInt8;
    return {MapKindInfo(Kind).Channels, Sample};
}

std::string OptionHelp(TMapKind Kind)
{
    std::string Help(MapKindInfo(Kind).OptionHelp);
    Replace(Help, "{extensions}", KnownExtensions(Kind));
    Replace(Help, "{float}", std::string(FloatImageFormatName.Name));
    std::array<char, 32> Reach{};
    Replace(Help, "{reach}", {Reach.data(), DoubleToChars(Reach.data(), Reach.data() + Reach.size(), TOcclusionMapWriter::Reach).ptr});
    return Help;
}
