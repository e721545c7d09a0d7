#include "material/percentencoded.h"

#include <gtest/gtest.h>

namespace {

TEST(PercentEncoded, KeepsOnlyTheUnreservedCharacters)
{
    struct TCase {
        std::string_view Text;
        std::string_view Encoded;
    };
    for (const TCase &Case : {TCase{"stone_Color.png", "stone_Color.png"}, TCase{"a-Z.0~9", "a-Z.0~9"}, TCase{"a b", "a%20b"},
             TCase{"#%?/\\:+", "%23%25%3F%2F%5C%3A%2B"}, TCase{"pav\xc3\xa9", "pav%C3%A9"}, TCase{"\x7f\xff", "%7F%FF"}})
        EXPECT_EQ(PercentEncoded(Case.Text), Case.Encoded) << Case.Text;
}

} // namespace
