/*
 * Finds option names in KnownOptions and in MapKinds' table, and writes a double as text through
 * DoubleToChars.
 */
#include "renderoptions/renderoptions.h"

#include "platform/runtime/doubletext.h"

#include <algorithm>

std::string_view LongNameOf(TOptionId Id)
{
    // The result of find_if is used unchecked, so Id must have an entry in KnownOptions.
    return std::find_if(KnownOptions.begin(), KnownOptions.end(), [Id](const TOption &Option) { return Option.Id == Id; })->LongName;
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
    return {Text.data(), DoubleToChars(Text.data(), Text.data() + Text.size(), Value).ptr};
}
