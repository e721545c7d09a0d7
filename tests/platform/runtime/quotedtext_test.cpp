#include "platform/runtime/quotedtext.h"

#include <gtest/gtest.h>

namespace {

struct TQuoting {
    std::string Text;
    std::string Quoted;
};

// A case is named by its quoted form, which is printable where the text it
// quotes may not be: a test's name reaches a terminal.
void PrintTo(const TQuoting &Quoting, std::ostream *Stream)
{
    *Stream << Quoting.Quoted;
}

class Quoting : public testing::TestWithParam<TQuoting> {};

TEST_P(Quoting, ShowsWhatCannotMisleadAndEscapesTheRest)
{
    EXPECT_EQ(QuotedText(GetParam().Text), GetParam().Quoted);
}

INSTANTIATE_TEST_SUITE_P(Table, Quoting,
    testing::Values(TQuoting{"", "''"}, TQuoting{"a b.png", "'a b.png'"},
        // ASCII controls, DEL and the backslash.
        TQuoting{"a\nb\tc\rd\\e", "'a\\nb\\tc\\rd\\\\e'"}, TQuoting{"\x1b[2J\x7f\x01", "'\\x1b[2J\\x7f\\x01'"},
        // Valid UTF-8 of two, three and four bytes, up to U+10FFFF, as it is;
        // so are the no-break spaces just past the C1 controls and the
        // bidirectional ones.
        TQuoting{"caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf", "'caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf'"},
        TQuoting{"\xc2\xa0\xe2\x80\xaf", "'\xc2\xa0\xe2\x80\xaf'"},
        // C1 controls: CSI, which starts a terminal command, and NEL.
        TQuoting{"\xc2\x9b" "2J\xc2\x80\xc2\x85\xc2\x9f", "'\\u009b2J\\u0080\\u0085\\u009f'"},
        // Bidirectional controls: the overrides, embeddings, isolates and
        // marks; and the line and paragraph separators.
        TQuoting{"a\xe2\x80\xae" "b\xe2\x80\xaa\xe2\x80\xac\xe2\x81\xa6\xe2\x81\xa9\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c",
            "'a\\u202eb\\u202a\\u202c\\u2066\\u2069\\u200e\\u200f\\u061c'"},
        TQuoting{"\xe2\x80\xa8\xe2\x80\xa9", "'\\u2028\\u2029'"},
        // Bytes that are not UTF-8: a stray continuation, bytes never used,
        // overlong forms, a surrogate, beyond U+10FFFF, a sequence cut short
        // by the end or by another character.
        TQuoting{"\x80\xff\xfe\xc1\xbf", "'\\x80\\xff\\xfe\\xc1\\xbf'"}, TQuoting{"\xc0\xaf\xe0\x80\xaf", "'\\xc0\\xaf\\xe0\\x80\\xaf'"},
        TQuoting{"\xed\xa0\x80", "'\\xed\\xa0\\x80'"}, TQuoting{"\xf4\x90\x80\x80", "'\\xf4\\x90\\x80\\x80'"},
        TQuoting{"a\xe2\x80", "'a\\xe2\\x80'"}, TQuoting{"\xe2\x80z\xc3", "'\\xe2\\x80z\\xc3'"},
        // A lead byte cut short takes nothing valid with it.
        TQuoting{"\xe2\xc3\xa9", "'\\xe2\xc3\xa9'"}));

} // namespace
