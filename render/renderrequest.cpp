#include "render/renderrequest.h"

#include <algorithm>

const TRenderOutput *TRenderRequest::OutputOf(TMapKind Map) const
{
    const auto Found = std::ranges::find(Outputs, Map, &TRenderOutput::Map);
    return Found == Outputs.end() ? nullptr : &*Found;
}

bool TRenderRequest::NeedsPixels() const
{
    return std::ranges::any_of(Outputs, [](const TRenderOutput &Output) { return !MapKindInfo(Output.Map).FromHeights; });
}

bool TRenderRequest::NeedsHeights() const
{
    return std::ranges::any_of(Outputs, [](const TRenderOutput &Output) { return MapKindInfo(Output.Map).FromHeights; });
}
