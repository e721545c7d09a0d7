#include "renderoptions/renderoptions.h"

#include <algorithm>
#include <charconv>

std::string_view LongNameOf(TOptionId Id)
{
    return std::ranges::find(KnownOptions, Id, &TOption::Id)->LongName;
}

std::string_view OptionOfMap(TMapKind Map)
{
    return MapKindInfo(Map).Option;
}

std::string_view MaterialOptionName()
{
    return LongNameOf(TOptionId::Material);
}

std::string DecimalText(double Value)
{
    std::array<char, 32> Text{};
    return {Text.data(), std::to_chars(Text.data(), Text.data() + Text.size(), Value).ptr};
}
