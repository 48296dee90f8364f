// Line wrapping at the format's WrapColumn.
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "MarkupTestSupport.h"
#include "markup/EngineInternal.h"

using namespace quorvel::markup;

using markup_test::Html;
using markup_test::Render;

namespace {

// The space after "fffffffff" sits at offset 62: 3 bytes of "<p>" plus six 9-letter words and five
// spaces. Column 70 falls inside "ggggggggg", so that space is the last one on the line and is
// replaced by the line end.
TEST(Wrapping, BreaksAtTheLastSpaceWhenTheColumnReachesSeventy)
{
    const std::string html =
        Html("aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff ggggggggg hhhhhhhhh");
    const std::string first = "<p>aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff";
    EXPECT_EQ(first.size(), 62u);
    EXPECT_EQ(html, first + "\nggggggggg hhhhhhhhh</p>\n");
}

// The line end inserted by wrapping is the one passed to Render, so "\r\n" appears both at the
// break and after "</p>".
TEST(Wrapping, BreakUsesTheCallersLineEnd)
{
    const auto r = Render("aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff ggggggggg",
                          OptNoFrame, HtmlOutputFormat(), "\r\n");
    EXPECT_EQ(r.text,
              "<p>aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff\r\nggggggggg</p>\r\n");
}

// With no space or tab on the line there is no break position, so the text runs past column 70.
// The heading marker's space is not written, so the heading has none either.
TEST(Wrapping, NeverBreaksASingleLongWord)
{
    const std::string word(150, 'w');
    EXPECT_EQ(Html(word), "<p>" + word + "</p>\n");
    EXPECT_EQ(Html("= " + word), "<h1>" + word + "</h1>\n");
}

// The continuation line starts with two spaces, the same indent as "<li>", and not at column 0.
TEST(Wrapping, ListItemContinuesAfterItsWrapIndent)
{
    const std::string html =
        Html("* aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff ggggggggg");
    EXPECT_EQ(html,
              "\n<ul>\n  <li>aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff\n"
              "  ggggggggg</li>\n</ul>\n");
}

// Breaking at the indentation that starts a line would only add a line of
// blanks, and would do so again after every further character.
TEST(Wrapping, NeverBreaksWhereOnlyBlanksPrecedeOnTheLine)
{
    const std::string word(80, 'x');
    EXPECT_EQ(Html("* " + word), "\n<ul>\n  <li>" + word + "</li>\n</ul>\n");
    // After the break behind "a", the new line holds only the two-space wrap indent before the
    // word. That is a blanks-only prefix, so the 80 x's are not broken again.
    EXPECT_EQ(Html("* a " + word), "\n<ul>\n  <li>a\n  " + word + "</li>\n</ul>\n");
    EXPECT_EQ(Html("|a " + word + "|"),
              "<table>\n<tr><td>a\n  " + word + "</td>\n</tr>\n</table>\n");
    // A heading of blanks wraps them once, then keeps the blank line whole.
    const std::string blanks(200, ' ');
    // "<h1>h" takes 5 columns, so 65 blanks bring the column to 70. The 65th blank is replaced by
    // "\n", which leaves 64 on the first line and 200 - 65 = 135 on the second. That line then
    // holds only blanks before "x", so it is not broken again.
    const std::string heading = Html("= h" + blanks + "x");
    EXPECT_EQ(heading, "<h1>h" + std::string(64, ' ') + "\n" + std::string(135, ' ') + "x</h1>\n");
}

TEST(Wrapping, SpaceInsideALinkTargetIsABreakPosition)
{
    // Target bytes do not count in the column: it reaches 70 with the "\">"
    // after the target, and the last space on the line is inside it.
    const std::string html =
        Html("aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee ffffff [[My Page Name]]");
    // 3 bytes of "<p>", 57 of words and 9 of "<a href=\"" reach 69, and the closing quote makes
    // 70. The last space written so far is the one between "Page" and "Name".
    EXPECT_EQ(html,
              "<p>aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee ffffff <a href=\"My Page\n"
              "Name\">My Page Name</a></p>\n");
}

TEST(Wrapping, LongLineOfManyWordsBreaksEveryLine)
{
    std::string input;
    // 10 words of 6 bytes and 30 of 7 bytes give 270 bytes, far more than fits on three 70-column
    // lines.
    for (int k = 0; k < 40; ++k)
        input += "word" + std::to_string(k) + " ";
    const std::string html = Html(input);
    size_t start = 0;
    int lines = 0;
    for (size_t end; (end = html.find('\n', start)) != std::string::npos; start = end + 1) {
        // end - start excludes the '\n', so this measures the visible line length.
        EXPECT_LE(end - start, 70u) << html.substr(start, end - start);
        ++lines;
    }
    EXPECT_GE(lines, 4);
    std::string rejoined = html;
    for (char& c : rejoined)
        if (c == '\n')
            c = ' ';
    // The input's trailing space is not written before "</p>", and the final "\n" after "</p>"
    // turns into the last ' '. Equality shows that every break replaced exactly one space.
    EXPECT_EQ(rejoined, "<p>" + input.substr(0, input.size() - 1) + "</p> ");
}

// A BreakFinder that allows a break only after a '-', and one that mirrors
// the default (spaces and tabs, replacing the byte).
int32_t AfterDash(const char* output, int32_t, int32_t index, FormatData, RenderState*)
{
    // The answer 2 keeps the '-' and puts the line end after it, as the expected "aaaa-\nbbbb"
    // below shows.
    return output[index] == '-' ? 2 : 0;
}

int32_t LikeDefault(const char* output, int32_t, int32_t index, FormatData, RenderState*)
{
    return output[index] == ' ' || output[index] == '\t' ? 1 : 0;
}

// Breaks at a space that is not followed by '*': its answer depends on the
// byte after the index.
int32_t SpaceNotBeforeStar(const char* output, int32_t length, int32_t index, FormatData,
                           RenderState*)
{
    // The index + 1 < length check keeps the look-ahead inside the written bytes, so a space that
    // is the last byte written is never a break.
    return output[index] == ' ' && index + 1 < length && output[index + 1] != '*' ? 1 : 0;
}

TEST(Wrapping, BreakFinderDecidesWhereToBreak)
{
    OutputFormat format = *HtmlOutputFormat();
    format.BreakFinder = AfterDash;
    // The only '-' is after "aaaa", and the d run has none. The break therefore lands there even
    // though spaces follow on the line.
    const auto r = Render("aaaa-bbbb cccc dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd",
                          OptNoFrame, &format);
    EXPECT_EQ(r.text,
              "<p>aaaa-\nbbbb cccc dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd</p>\n");
}

TEST(Wrapping, BreakFinderSeesTheByteAfterTheIndex)
{
    OutputFormat format = *HtmlOutputFormat();
    format.BreakFinder = SpaceNotBeforeStar;
    // "~*" writes a literal '*', so the space before "*gggggggg" is the last one when the column
    // reaches 70. The finder refuses it, and the break falls back to the space after "eeeeeeeee".
    const auto r = Render("aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff ~*gggggggg hh",
                          OptNoFrame, &format);
    EXPECT_EQ(r.text,
              "<p>aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee\nfffffffff *gggggggg hh</p>\n");
}

TEST(Wrapping, FinderMirroringTheDefaultGivesTheSameOutput)
{
    OutputFormat format = *HtmlOutputFormat();
    format.BreakFinder = LikeDefault;
    // A fixed seed keeps the 300 random inputs the same on every run.
    std::mt19937 random(7);
    const char alphabet[] = "ab cd\t*[]|\n=#:";
    for (int n = 0; n < 300; ++n) {
        std::string input;
        const int length = int(random() % 400);
        for (int k = 0; k < length; ++k)
            input += alphabet[random() % (sizeof alphabet - 1)];
        EXPECT_EQ(Render(input, OptNoFrame, &format).text, Html(input)) << input;
    }
}

// The reference: WrapLine as a plain backward scan over the current line.
int32_t NaiveWrap(RenderState* st, int32_t wrapColumn)
{
    // A line shorter than the wrap column is left alone. The return value is always 0.
    if (st->column < wrapColumn)
        return 0;
    int32_t found = -1;
    for (int32_t k = st->outputLength - 1; k >= 0; --k) {
        const char b = st->output[k];
        if (b == '\r' || b == '\n')
            break;
        if (b == ' ' || b == '\t') {
            found = k;
            break;
        }
    }
    if (found < 0)
        return 0;
    int32_t before = found - 1;  // no break that leaves only blanks before it
    while (before >= 0 && (st->output[before] == ' ' || st->output[before] == '\t'))
        --before;
    if (before < 0 || st->output[before] == '\r' || st->output[before] == '\n')
        return 0;
    // The blank is swapped for the line end plus wrapIndent spaces. For example, "ab cdef" with
    // "\n" and indent 2 becomes "ab\n  cdef", with column 9 - 2 - 3 + 2 = 6.
    std::string out(st->output, size_t(st->outputLength));
    const std::string inserted = std::string(st->lineEnd) + std::string(size_t(st->wrapIndent), ' ');
    out.replace(size_t(found), 1, inserted);
    std::memcpy(st->output, out.data(), out.size());
    st->column = int32_t(out.size() - found - inserted.size()) + st->wrapIndent;
    st->outputLength = int32_t(out.size());
    return 0;
}

// Appends, shortenings and wraps in random order: the remembering WrapLine
// breaks exactly where reading the whole line back would.
TEST(Wrapping, RememberedBreaksMatchAFullBackwardScan)
{
    const OutputFormat* format = HtmlOutputFormat();
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        // Being static, the two 20000-byte areas stay off the stack and are reused in every round.
        static char areaA[20000], areaB[20000];
        engine::Conversion a, b;
        engine::StartConversion(&a, areaA, sizeof areaA, round % 2 ? "\r\n" : "\n", format, 0, 0);
        a.wrapIndent = int32_t(random() % 5);
        // b starts as an exact copy of a's state but writes into its own area, so the two outputs
        // can be compared byte for byte.
        b = a;
        b.output = areaB;
        for (int step = 0; step < 400; ++step) {
            const unsigned action = random() % 20;
            // About one step in 20 drops up to two bytes from both copies. The column is left as
            // it was in both, so they stay comparable. ForgetBreaks is called on the engine copy
            // only, before its next WrapLine.
            if (action == 0 && a.outputLength > 0) {
                const int32_t length = a.outputLength - int32_t(random() % 3);
                a.outputLength = b.outputLength = length < 0 ? 0 : length;
                ForgetBreaks(&a);
            } else {
                // The 13 bytes weight 'x' heavily, so long runs without blanks occur next to
                // spaces, a tab and line ends.
                const char c = "xxxxxxxyz  \t\n"[random() % 13];
                for (RenderState* st : {&a, &b}) {
                    st->output[st->outputLength++] = c;
                    // A tab counts as a single column here, exactly as in NaiveWrap's caller.
                    st->column = c == '\n' ? 0 : st->column + 1;
                }
            }
            ASSERT_EQ(WrapLine(&a, format), MarkupOk);
            NaiveWrap(&b, format->WrapColumn);
            // Output and column are compared after every step, so the first divergence is reported
            // with its round and step.
            ASSERT_EQ(std::string(a.output, size_t(a.outputLength)),
                      std::string(b.output, size_t(b.outputLength)))
                << "round " << round << " step " << step;
            ASSERT_EQ(a.column, b.column);
        }
    }
}

TEST(Wrapping, NoRoomForTheInsertedLineEndFails)
{
    char area[80];
    std::memset(area, 'x', sizeof area);
    area[10] = ' ';
    engine::Conversion st;
    // Only 74 of the 80 bytes are given as capacity. The x's fill the line, and the space at
    // offset 10 is the only break position.
    engine::StartConversion(&st, area, 74, "\r\n", HtmlOutputFormat(), 0, 0);
    st.outputLength = 72;
    st.column = 72;
    st.wrapIndent = 2;
    EXPECT_EQ(WrapLine(&st, HtmlOutputFormat()), MarkupNoRoom);  // 72 - 1 + 4 > 74
    // The retry still finds the space at offset 10, so the failed call left it in place.
    st.capacity = 75;
    EXPECT_EQ(WrapLine(&st, HtmlOutputFormat()), MarkupOk);
    EXPECT_EQ(st.outputLength, 75);
    EXPECT_EQ(std::string(area + 10, 4), "\r\n  ");
    // 72 - 11 = 61 bytes follow the break, plus the 2-byte indent.
    EXPECT_EQ(st.column, 61 + 2);
}

}  // namespace
