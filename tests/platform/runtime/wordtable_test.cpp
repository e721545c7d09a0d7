/*
 * Checks the three lookups of a word table in which one value, Grey, has two words. A word in any
 * letter case is read back to its value. A value is written as its first listed word. The values
 * are listed once each, in table order, with one separator between items and another before the
 * last item.
 */
#include "platform/runtime/wordtable.h"

#include <gtest/gtest.h>

namespace {

// Unnamed has no word in the table, so NameOf gives it an empty string.
enum class TShade { Light, Grey, Dark, Unnamed };

// A value with two words, as --color has "grey" and "gray".
constexpr TWordTable<TShade, 4> ShadeNames{{
    {"light", TShade::Light},
    {"grey", TShade::Grey},
    {"gray", TShade::Grey},
    {"dark", TShade::Dark},
}};

TEST(WordTable, ReadsEveryWordInEitherCase)
{
    EXPECT_EQ(ValueNamed(ShadeNames, "light"), TShade::Light);
    EXPECT_EQ(ValueNamed(ShadeNames, "GRAY"), TShade::Grey);
    EXPECT_EQ(ValueNamed(ShadeNames, "Grey"), TShade::Grey);
    EXPECT_EQ(ValueNamed(ShadeNames, "dArK"), TShade::Dark);
    // Only whole words match, so the empty, longer and shorter strings give no value.
    EXPECT_EQ(ValueNamed(ShadeNames, ""), std::nullopt);
    EXPECT_EQ(ValueNamed(ShadeNames, "greys"), std::nullopt);
    EXPECT_EQ(ValueNamed(ShadeNames, "gre"), std::nullopt);
}

TEST(WordTable, WritesAValuesFirstWord)
{
    EXPECT_EQ(NameOf(ShadeNames, TShade::Grey), "grey");
    EXPECT_EQ(NameOf(ShadeNames, TShade::Dark), "dark");
    EXPECT_EQ(NameOf(ShadeNames, TShade::Unnamed), "");
}

TEST(WordTable, ListsEachValueOnceInItsOrder)
{
    // Grey shows once although it has two words. With two values only the last separator is used,
    // and with one value no separator is used.
    EXPECT_EQ(NamesListed(ShadeNames, ", ", " or "), "light, grey or dark");
    EXPECT_EQ(NamesListed(ShadeNames, "|", "|"), "light|grey|dark");
    constexpr TWordTable<TShade, 2> TwoNames{{{"light", TShade::Light}, {"dark", TShade::Dark}}};
    EXPECT_EQ(NamesListed(TwoNames, ", ", " or "), "light or dark");
    constexpr TWordTable<TShade, 1> OneName{{{"light", TShade::Light}}};
    EXPECT_EQ(NamesListed(OneName, ", ", " or "), "light");
}

} // namespace
