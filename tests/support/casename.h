#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

// A name for a case of a parameterised test, from words that describe it:
// their letters and digits, each run of them begun in a capital, and two
// numbers kept apart by "_" ("the window's pavement at 40 pixels" gives
// "TheWindowsPavementAt40Pixels", "--tile-size 30 -o a.png"
// "TileSize30OAPng", "333 x 201" "333X201", "0,0,0" "0_0_0"), as
// GoogleTest's names must be.
inline std::string CaseName(std::string_view Words)
{
    std::string Name;
    bool Starts = true;
    for (const char Letter : Words) {
        const auto Byte = static_cast<unsigned char>(Letter);
        if (Letter == '\'')
            continue;
        if (!std::isalnum(Byte)) {
            Starts = true;
            continue;
        }
        if (Starts && std::isdigit(Byte) && !Name.empty() && std::isdigit(static_cast<unsigned char>(Name.back())))
            Name += '_';
        Name += Starts ? static_cast<char>(std::toupper(Byte)) : Letter;
        Starts = false;
    }
    return Name;
}

// The names of a parameterised test's cases: CaseName of what Describe
// says of each.
template <typename TCase, typename TDescribe> auto NamedBy(TDescribe Describe)
{
    return [Describe](const testing::TestParamInfo<TCase> &Info) { return CaseName(Describe(Info.param)); };
}

// The names of a parameterised test's cases: CaseName of each as its
// PrintTo prints it.
template <typename TCase> std::string PrintedCaseName(const testing::TestParamInfo<TCase> &Info)
{
    return CaseName(testing::PrintToString(Info.param));
}
