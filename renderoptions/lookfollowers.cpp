#include "renderoptions/lookfollowers.h"

#include <algorithm>
#include <vector>

// The material's normals are always OpenGL's, its ORM texture has the
// roughness, and its displacement the relief's depth.
bool IsLookFollowed(TOptionId Id, const TRenderRequest &Request)
{
    const std::vector<TRenderOutput> Images = Request.Images();
    const auto Makes = [&Images](TMapKind Map) { return std::any_of(Images.begin(), Images.end(), [Map](const TRenderOutput &Image) { return Image.Map == Map; }); };
    switch (Id) {
    case TOptionId::NormalConvention:
        return Request.OutputOf(TMapKind::Normal) != nullptr;
    case TOptionId::SurfaceRoughness:
        return Makes(TMapKind::Roughness) || Makes(TMapKind::Orm);
    case TOptionId::Relief:
        return Makes(TMapKind::Normal) || Makes(TMapKind::Occlusion) || Makes(TMapKind::Orm) || Request.Material;
    default:
        return true;
    }
}
