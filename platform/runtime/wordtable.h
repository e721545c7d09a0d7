#pragma once

#include "platform/runtime/sametext.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// One word for a value of an enum, as a command line, a file's extension
// or a message gives it.
template <typename TValue> struct TNamedValue {
    std::string_view Name;
    TValue Value;
};

// The words of an enum's values, in the order that messages list them; a
// value's first word is the one written, any later one read too ("gray").
template <typename TValue, std::size_t Count> using TWordTable = std::array<TNamedValue<TValue>, Count>;

// The value that Name names in Table, in either case ("PNG", "Fast").
template <typename TValue, std::size_t Count>
std::optional<TValue> ValueNamed(const TWordTable<TValue, Count> &Table, std::string_view Name)
{
    const auto Found = std::find_if(Table.begin(), Table.end(), [Name](const TNamedValue<TValue> &Known) { return SameText(Name, Known.Name); });
    return Found == Table.end() ? std::nullopt : std::optional<TValue>(Found->Value);
}

// Value's word in Table, or nothing if it has none.
template <typename TValue, std::size_t Count> std::string_view NameOf(const TWordTable<TValue, Count> &Table, TValue Value)
{
    const auto Found = std::find_if(Table.begin(), Table.end(), [Value](const TNamedValue<TValue> &Known) { return Known.Value == Value; });
    return Found == Table.end() ? std::string_view() : Found->Name;
}

// Each value's word once, Between them and Last before the last:
// "fast|default|best" with "|" and "|", "fast, default or best" with ", "
// and " or ".
template <typename TValue, std::size_t Count>
std::string NamesListed(const TWordTable<TValue, Count> &Table, std::string_view Between, std::string_view Last)
{
    std::array<std::string_view, Count> Names{};
    std::size_t Listed = 0;
    for (const TNamedValue<TValue> &Known : Table)
        if (&*std::find_if(Table.begin(), Table.end(), [&Known](const TNamedValue<TValue> &First) { return First.Value == Known.Value; }) == &Known)
            Names[Listed++] = Known.Name;
    std::string Text;
    for (std::size_t Index = 0; Index < Listed; ++Index)
        Text.append(Index == 0 ? "" : Index + 1 < Listed ? Between : Last).append(Names[Index]);
    return Text;
}
