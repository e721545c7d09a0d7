#include "material/jsonwriter.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

struct TStringCase {
    std::string_view Text;
    std::string_view Json;
};

// Worked by JSON's rules: quote and backslash escaped, control characters
// as \u00XX, valid UTF-8 kept, each byte of invalid UTF-8 U+FFFD.
TEST(JsonWriter, WritesEveryStringAsValidJson)
{
    for (const TStringCase &Case : {TStringCase{"plain", R"("plain")"}, TStringCase{"say \"hi\"", R"("say \"hi\"")"},
             TStringCase{"C:\\dir", R"("C:\\dir")"}, TStringCase{"a\nb\t\x01\x1f", R"("a\u000ab\u0009\u0001\u001f")"},
             TStringCase{"pav\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\"pav\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
             TStringCase{"\x7f/", "\"\x7f/\""},
             // A lone continuation byte, a cut sequence, an overlong slash,
             // a surrogate and a code point past U+10FFFF.
             TStringCase{"\x80", "\"\xef\xbf\xbd\""}, TStringCase{"\xc3", "\"\xef\xbf\xbd\""},
             TStringCase{"\xc0\xaf", "\"\xef\xbf\xbd\xef\xbf\xbd\""},
             TStringCase{"\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
             TStringCase{"\xf4\x90\x80\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
             TStringCase{std::string_view("a\0b", 3), R"("a\u0000b")"}}) {
        TJsonWriter Json;
        Json.String(Case.Text);
        EXPECT_EQ(Json.Text(), Case.Json) << Case.Json;
    }
}

TEST(JsonWriter, SeparatesMembersAndValuesWithCommasOnly)
{
    TJsonWriter Json;
    Json.BeginObject();
    Json.Key("a");
    Json.BeginArray();
    Json.Number(std::uint64_t{1});
    Json.Number(std::uint64_t{18446744073709551615u});
    Json.BeginObject();
    Json.EndObject();
    Json.EndArray();
    Json.Key("b");
    Json.BeginObject();
    Json.Key("c");
    Json.String("");
    Json.EndObject();
    Json.EndObject();
    EXPECT_EQ(Json.Text(), R"({"a":[1,18446744073709551615,{}],"b":{"c":""}})");
}

// The shortest decimal that reads back as the same double; a float widened
// to a double keeps all its digits.
TEST(JsonWriter, WritesNumbersThatReadBackExactly)
{
    TJsonWriter Json;
    Json.BeginArray();
    for (const double Value : {0.0, 1.0, 0.1, -2.5, 1e300, 5e-324, double{0.3f}, 0.004})
        Json.Number(Value);
    Json.EndArray();
    EXPECT_EQ(Json.Text(), "[0,1,0.1,-2.5,1e+300,5e-324,0.30000001192092896,0.004]");
    for (const double Value : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(Json.Number(Value), std::invalid_argument);
}

} // namespace
