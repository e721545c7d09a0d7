#pragma once

#include "render/renderrequest.h"
#include "renderoptions/renderoptions.h"

#include <array>
#include <string_view>
#include <utility>

// The look options that only some files follow, and what they give: the
// parser refuses each where none of the files asked for follows it, and a
// request's command line writes it back only where one does.
inline constexpr std::array<std::pair<TOptionId, std::string_view>, 3> PartialLooks{
    std::pair{TOptionId::NormalConvention, "only a --normal map has a convention"},
    std::pair{TOptionId::SurfaceRoughness, "only a --roughness or --orm map or a --material has a surface roughness"},
    std::pair{TOptionId::Relief, "only a --normal, --occlusion or --orm map or a --material has a relief"},
};

// Whether any file of Request follows the look option Id; true for an
// option that is not one of PartialLooks.
bool IsLookFollowed(TOptionId Id, const TRenderRequest &Request);
