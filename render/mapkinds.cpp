#include "render/mapkinds.h"

#include "imagefile/imageformatnames.h"

#include <algorithm>

const TMapKindInfo &MapKindInfo(TMapKind Kind)
{
    return *std::ranges::find(MapKinds, Kind, &TMapKindInfo::Kind);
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
