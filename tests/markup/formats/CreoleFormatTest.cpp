// The Creole format: normalised Creole that converts to the same HTML as the
// text it came from.
#include <gtest/gtest.h>

#include <cstring>

#include "FormatCheckers.h"
#include "FormatTestSupport.h"
#include "markup/MarkupTestSupport.h"

// The round trip runs over the very pages the benchmark measures.
#include "Corpus.h"

using namespace quorvel::markup;

using format_test::Convert;
using format_test::Normalised;
using format_test::UnwrappedHtml;
using markup_test::Html;

namespace {

std::string Creole(std::string_view input)
{
    return Convert(CreoleOutputFormat(), input, OptNoFrame);
}

void ExpectRoundTrip(std::string_view page, const std::string& what)
{
    const std::string creole = Creole(page);
    EXPECT_EQ(Normalised(UnwrappedHtml(creole)), Normalised(UnwrappedHtml(page)))
        << what << "\ninput:\n" << page << "\ncreole:\n" << creole;
}

TEST(CreoleFormat, WritesNormalisedMarkup)
{
    EXPECT_EQ(Creole("=Title=\n==  Sub\nSome **bold** and //it//.\n"),
              "= Title =\n\n== Sub ==\n\nSome **bold** and //it//.\n\n");
    EXPECT_EQ(Creole("* a\n** b\n\n# c"), "\n* a\n** b\n\n\n# c\n\n");
    EXPECT_EQ(Creole("|=h|c\n"), "|=h|c|\n\n");
    EXPECT_EQ(Creole("[[Page]] {{i.png}}"), "[[Page|Page]] {{i.png|i.png}}\n\n");
    EXPECT_EQ(Creole("{{{\n **x**\n}}}\n"), "{{{\n **x**\n}}}\n\n");
    EXPECT_EQ(Creole("; t: d\n----\n"), "\n; t: d\n\n----\n\n");
}

// %L writes the markers of every open level, so each item line carries its
// full marker run; a level that holds a deeper one opened on the same line
// gets an item line of its own without text, which reads back the same.
TEST(CreoleFormat, WritesListMarkersOfAllLevels)
{
    EXPECT_EQ(Creole("*# x\n*#* y\n"), "\n* \n*# x\n*#* y\n\n");
    EXPECT_EQ(Creole(": a\n::: b\n"), "\n: a\n:: \n::: b\n\n");
    ExpectRoundTrip("*# x\n*#* y\n", "nested levels");
    ExpectRoundTrip(": a\n::: b\n", "indentation");
}

TEST(CreoleFormat, EscapesWhatWouldReadAsMarkup)
{
    struct Case {
        const char* input;
        const char* creole;
    };
    const Case cases[] = {
        // Every '~' and '|'.
        {"~~ a~ b ~|", "~~ a~~ b ~|\n\n"},
        // The second character of doubled markup, and a single one that
        // markup written after it would double.
        {"~**x~** 2~*3", "~**x~** 2*3\n\n"},
        {"{{{//}}} {{{[[}}} ~\\~\\", "~/~/ ~[~[ ~\\\\\n\n"},
        {"**a~*** b", "**a~*** b\n\n"},
        // Markers at a line start.
        {"~* a", "~* a\n\n"},
        {"~= a", "~= a\n\n"},
        {"~----", "~----\n\n"},
        {"~; a", "~; a\n\n"},
        // A closing '=' in a heading, a header cell made by '=' after '|'.
        {"= a ~=", "= a ~= =\n\n"},
        {"|~=x|", "|~=x|\n\n"},
        // ':' ends a term.
        {"; a~:b", "\n; a~:b\n\n"},
        // Addresses keep their slashes; "x:" before italics does not.
        {"see http://example.com/a.", "see http://example.com/a.\n\n"},
        {"x~://y//", "x~://y//\n\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Creole(c.input), c.creole) << c.input;
        ExpectRoundTrip(c.input, c.input);
    }
}

// Lines break at 70 columns, but only at a space that is not followed by
// markup that would start a block on the new line, and never inside a
// heading, a table row or a link target.
TEST(CreoleFormat, WrapsOnlyWhereALineEndReadsAsASpace)
{
    const std::string words = "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff ";
    EXPECT_EQ(Creole(words + "ggggggggg hhhhhhhhh"),
              "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff\n"
              "ggggggggg hhhhhhhhh\n\n");
    // The last space before column 70 is followed by markup that would
    // start a block: the line breaks at the space before instead.
    for (const char* start : {"*x", "#x", "=x", "-x", ";x", ":x", "{x", "<x", "\\x"}) {
        const std::string page = words + "ggggggg " + start + "hhhhhhhhh";
        const std::string creole = Creole(page);
        EXPECT_EQ(creole.substr(0, creole.find('\n') + 8), words.substr(0, 59) + "\nggggggg")
            << creole;
        ExpectRoundTrip(page, start);
    }
    // No break in a heading, a table row or a link target.
    const std::string heading = "= " + words + words + "=\n";
    EXPECT_EQ(Creole(heading), "= " + words + words + "=\n\n");
    const std::string row = "|" + words + "|" + words + "|\n";
    EXPECT_EQ(Creole(row), "|" + words.substr(0, 59) + "|" + words + "|\n\n");
    const std::string link = "[[" + words.substr(0, 59) + "|x]]";
    EXPECT_NE(Creole(words + link).find(link), std::string::npos);
    for (const std::string& page : {heading, row, words + link})
        ExpectRoundTrip(page, page);
}

TEST(CreoleFormat, KeepsPreformattedLinesThatLookLikeTheEnd)
{
    // " }}}" inside a block writes "}}}": it is written back with its space.
    EXPECT_EQ(Creole("{{{\n }}}\n  }}}\n}}}\n"), "{{{\n }}}\n  }}}\n}}}\n\n");
    EXPECT_EQ(Creole("{{{\n\t}}}\n}}}\n"), "{{{\n\t}}}\n}}}\n\n");
    ExpectRoundTrip("{{{\n }}}\n\t}}}\n}}}\n", "closing braces");
}

// Where the rules make Creole unable to say what the original said, the
// HTML differs in white space only; these are the cases the round trip
// below takes out of its comparison.
TEST(CreoleFormat, RoundTripExceptionsOnlyDifferInWhiteSpace)
{
    struct Case {
        const char* why;
        const char* input;
        const char* html;       // of the input
        const char* creole;     // the input written as Creole
        const char* readBack;   // the HTML of that Creole
    };
    const Case cases[] = {
        // A forced break skips the spaces after it, but a line end after a
        // break becomes a word separator: Creole has no way to write one.
        {"separator after a break", "a\\\\\nb", "<p>a<br /> b</p>\n", "a\\\\ b\n\n",
         "<p>a<br />b</p>\n"},
        // A construct that writes nothing (an extension, an empty no-wiki,
        // markup dropped inside an image) leaves the word separators on both
        // sides of it; Creole writes a run of spaces as one, and none before
        // a line end.
        {"two separators", "a <<x>> b", "<p>a  b</p>\n", "a  b\n\n", "<p>a b</p>\n"},
        {"two separators in an image", "{{i|a ** b}}", "<p><img src=\"i\" alt=\"a  b\" /></p>\n",
         "{{i|a  b}}\n\n", "<p><img src=\"i\" alt=\"a b\" /></p>\n"},
        {"separator at a block's end", "a {{{}}}", "<p>a </p>\n", "a \n\n", "<p>a</p>\n"},
        // Text whose first line is empty starts with the separator of its
        // line end; spaces after markers and after '|' are skipped.
        {"separator at an item's start", "#\nb", "\n<ol>\n  <li> b</li>\n</ol>\n",
         "\n#  b\n\n", "\n<ol>\n  <li>b</li>\n</ol>\n"},
        {"separator at a link text's start", "[[a|\nb]]", "<p><a href=\"a\"> b</a></p>\n",
         "[[a| b]]\n\n", "<p><a href=\"a\">b</a></p>\n"},
        // Markup that vanishes at a block start leaves an empty paragraph.
        {"empty paragraph", "{{", "<p></p>\n", "\n\n", ""},
        // A preformatted block left open at the end of a text without a
        // final line end has no line end after its last line; its Creole
        // closes it on a line of its own.
        {"open block at the end", "{{{\nx", "<pre>\nx</pre>\n", "{{{\nx\n}}}\n\n",
         "<pre>\nx\n</pre>\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Html(c.input), c.html) << c.why;
        EXPECT_EQ(Creole(c.input), c.creole) << c.why;
        EXPECT_EQ(Html(Creole(c.input)), c.readBack) << c.why;
    }
}

// A term level that holds a deeper level opened in the same marker run
// (";*") is opened with a definition item (DefinitionBegin) that the marker
// string cannot place: the ':' written for it lands on a line of its own and
// reads as indentation. And a definition that follows a definition in a
// nested list gets no term; its line would need the outer markers without
// the definition's own, which %L cannot give, so it joins the definition
// before it. Both need a ';' inside a marker run of several levels; the
// random pages below have none.
TEST(CreoleFormat, NestedTermLevelsAreNotRoundTripped)
{
    EXPECT_EQ(Creole(";* x\n"), ": \n;* x\n\n");
    EXPECT_EQ(Html(Creole(";* x\n")),
              "<div style=\"margin-left:2em\">\n  <p> ;* x</p>\n</div>\n");
    EXPECT_EQ(Html(";* x\n"), "\n<dl>\n  <dd>\n<ul>\n    <li>x</li>\n</ul>\n</dd>\n</dl>\n");

    const char* nested = "* x\n*; t\n*: a\n*: b\n";
    EXPECT_EQ(Creole(nested), "\n* x\n*; t: a\n: b\n\n");
    EXPECT_NE(Html(nested).find("<dd>a</dd>\n    <dd>b</dd>"), std::string::npos);
    EXPECT_NE(Html(Creole(nested)).find("<dd>a : b</dd>"), std::string::npos);
}

TEST(CreoleFormat, RoundTripsRandomPages)
{
    format_test::PageShape shape;
    shape.nestedTerms = false;
    shape.finalLineEnd = true;
    shape.extensions = false;
    for (uint64_t seed = 1; seed <= 4000; ++seed)
        ExpectRoundTrip(format_test::RandomPage(seed, 10 + int(seed % 150), shape),
                        "seed " + std::to_string(seed));
}

TEST(CreoleFormat, RoundTripsTheBenchmarkCorpus)
{
    for (uint64_t seed = 1; seed <= 5; ++seed)
        ExpectRoundTrip(GenerateRealisticCorpus(40000, seed).creole,
                        "corpus seed " + std::to_string(seed));
}

}  // namespace
