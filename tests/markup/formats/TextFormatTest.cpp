// Plain and compact text: TextOutputFormat, which the conversion also uses
// when it is given no format, and CompactTextOutputFormat.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "FormatTestSupport.h"

using namespace quorvel::markup;

using format_test::Convert;

namespace {

std::string Text(std::string_view input, uint32_t options = 0)
{
    return Convert(TextOutputFormat(), input, options);
}

// The conversion given no format at all.
std::string WithoutFormat(std::string_view input, uint32_t options = 0)
{
    // A null format must behave like TextOutputFormat.
    return Convert(nullptr, input, options);
}

struct TextCase {
    uint32_t options;
    const char* input;
    const char* text;
};

// gtest uses this to name a failing parameter, so a failure shows the quoted input instead of raw
// struct bytes.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << '"' << c.input << '"';
}

class TextFormatCases : public testing::TestWithParam<TextCase> {};

// Each case is checked both with TextOutputFormat and with no format, so the two must agree case
// by case.
TEST_P(TextFormatCases, WritesPlainText)
{
    EXPECT_EQ(Text(GetParam().input, GetParam().options), GetParam().text);
    EXPECT_EQ(WithoutFormat(GetParam().input, GetParam().options), GetParam().text);
}

// Options          Input                                   Plain text
const TextCase textCases[] = {
    {0, "",                                                 ""},
    {0, "= One\r\n== Two\r\n=== Three\r\n==== Four",        "   One\n\n  Two\n\n Three\n\nFour\n\n"},
    {OptNumberLevel1 | OptNumberLevel2, "= A\r\n== B\r\n= C", "   1. A\n\n  1. B\n\n   2. C\n\n"},
    {0, "para one\r\nstill\r\n\r\npara two",                "para one still\n\npara two\n\n"},
    {0, "**bold** //it// ##mono## [[Target|link]] {{i.png|pic}}", "bold it mono link pic\n\n"},
    {0, "[[Page]]",                                         "Page\n\n"},
    {0, "* a\r\n* b\r\n** c\r\n* d",                        " - a\n - b\n    - c\n - d\n\n"},
    {0, "# a\r\n# b\r\n## c\r\n# d",                        "1. a\n2. b\n   1. c\n3. d\n\n"},
    {0, "; term\r\n: definition",                           "term\n   definition\n\n"},
    {0, ": indented",                                       "   indented\n\n"},
    {0, "|a|b|\r\n|c|d|",                                   "a\tb\t\nc\td\t\n\n"},
    {0, "----",                                             "----------\n\n"},
    {0, "{{{\r\nx\ty\r\n}}}",                               "x   y\n\n"},
    {0, "a\\\\b",                                           "a\nb\n\n"},
    {0, "<&>",                                              "<&>\n\n"},
};

INSTANTIATE_TEST_SUITE_P(Plain, TextFormatCases, testing::ValuesIn(textCases));

std::string Compact(std::string_view input, uint32_t options = 0)
{
    return Convert(CompactTextOutputFormat(), input, options);
}

TEST(TextFormat, IndentsHeadingsByFourMinusTheirLevelAndNumbersThem)
{
    // A heading is indented 4 minus its level: level 1 by three spaces, level 4 by none.
    EXPECT_EQ(Text("= A\n== B\n=== C\n==== D\n"), "   A\n\n  B\n\n C\n\nD\n\n");
    EXPECT_EQ(Text("= A\n== B\n== C\n= D\n", OptNumberLevel1 | OptNumberLevel2),
              "   1. A\n\n  1. B\n\n  2. C\n\n   2. D\n\n");
}

TEST(TextFormat, IndentsNestedItemsByLevelWithDashOrNumber)
{
    // A bullet at level n starts at column 1 + 3(n-1): " - a" at 1, b at 4, c at 7.
    EXPECT_EQ(Text("* a\n** b\n*** c\n* d\n"), " - a\n    - b\n       - c\n - d\n\n");
    // A nested numbered list counts from 1, and the outer list goes on from where it stopped, so
    // "four" is 2.
    EXPECT_EQ(Text("# one\n## two\n## three\n# four\n"),
              "1. one\n   1. two\n   2. three\n2. four\n\n");
    // The term stands alone on its line; definitions and indented paragraphs at level 1 are
    // indented by three spaces.
    EXPECT_EQ(Text("; term: definition\n: indented\n"), "term\n   definition\n   indented\n\n");
}

TEST(TextFormat, SeparatesTableCellsByTabsAndBlocksByBlankLines)
{
    // Every cell, the last included, is followed by a tab.
    EXPECT_EQ(Text("|=h|=i|\n|a|b c|\n"), "h\ti\t\na\tb c\t\n\n");
    // Lines of one paragraph are joined with a space; a rule is ten dashes.
    EXPECT_EQ(Text("one\ntwo\n\nthree\n----\n{{{\ncode\n}}}\n"),
              "one two\n\nthree\n\n----------\n\ncode\n\n");
    // Styles, links and images leave their text only.
    EXPECT_EQ(Text("**b** //i// [[Page|link text]] {{pic.png|picture}}"),
              "b i link text picture\n\n");
}

TEST(TextFormat, WrapsAtSeventyAndIndentsContinuationsByLevel)
{
    // The first line " - " plus six nine-letter words and five spaces is 62 columns; adding "
    // ggggggggg" would make 72, past the 70 limit. The continuation is indented 3, one indent step
    // for level 1.
    EXPECT_EQ(Text("* aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff ggggggggg"),
              " - aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff\n"
              "   ggggggggg\n\n");
    EXPECT_EQ(Text("* aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff ggggggggg "
                   "hhhhhhhhh"),
              " - aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff\n"
              "   ggggggggg hhhhhhhhh\n\n");
    EXPECT_EQ(TextOutputFormat()->WrapColumn, 70);
    EXPECT_EQ(TextOutputFormat()->WrapIndentStep, 3);
    EXPECT_EQ(TextOutputFormat()->DefaultFontSize, 10);
}

TEST(TextFormat, IsWhatTheConversionUsesWithoutAFormat)
{
    // The fixture page covers every block kind, so the two outputs must agree on all of them.
    const std::string page = format_test::kFixturePage;
    EXPECT_EQ(WithoutFormat(page), Text(page));
}

// Compact text is the same text without the blank lines between blocks
// (a preformatted block left open at the end of the text without a final
// line end leaves its last line without one).
TEST(CompactTextFormat, IsTextWithoutBlankLines)
{
    EXPECT_EQ(Compact("= A\npara one\n\npara two\n* a\n** b\n\n|a|b|\n----\n{{{\ncode\n}}}\nend\n"),
              "   A\npara one\npara two\n - a\n    - b\na\tb\t\n----------\ncode\nend\n");
    format_test::PageShape shape;
    // Two hundred random pages of 40 fragments in the default shape (nested terms and extensions,
    // no control bytes).
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        const std::string page = format_test::RandomPage(seed, 40, shape);
        std::string text = Text(page);
        // Each pass removes one newline from a "\n\n", and repeating collapses any run to a single
        // line end; both outputs are normalised the same way.
        for (size_t blank; (blank = text.find("\n\n")) != std::string::npos;)
            text.erase(blank, 1);
        std::string compact = Compact(page);
        for (size_t blank; (blank = compact.find("\n\n")) != std::string::npos;)
            compact.erase(blank, 1);
        // Only a missing final line end in the compact output is forgiven; every other difference
        // fails.
        if (!text.empty() && text.back() == '\n' && !compact.ends_with('\n'))
            text.pop_back();
        // ASSERT stops at the first failing seed and prints the seed and its page, so the failure
        // can be reproduced.
        ASSERT_EQ(compact, text) << "seed " << seed << "\ninput: " << page;
    }
}

}  // namespace
