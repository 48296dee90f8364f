// The template language: values, repeats, marker strings, line ends, room
// checks, and the expression evaluator.
#include <climits>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "markup/EngineInternal.h"
#include "markup/MarkupEngine.h"

using namespace quorvel::markup;

namespace {

// A conversion over a fixed output area, set up as the engine sets it up.
struct TemplateFixture {
    // Output area; the engine may use only the first capacity bytes, and some tests check the
    // bytes after them.
    char area[512];
    engine::Conversion st;

    explicit TemplateFixture(int32_t capacity = 512, const char* lineEnd = "\n")
    {
        // Points the conversion at area with the given capacity and line end, using the HTML
        // format.
        engine::StartConversion(&st, area, capacity, lineEnd, HtmlOutputFormat(), 0, 0);
    }

    std::string Write(const char* text, int32_t* result = nullptr)
    {
        // Writes with '%' as the meta character and passes the result code back through result
        // when asked.
        const int32_t r = WriteTemplate(text, -1, '%', &st);
        if (result)
            *result = r;
        // Returns what was written so far; on a failure, this is the part written before room ran
        // out.
        return std::string(area, size_t(st.outputLength));
    }
};

// One row: the template, the values placed in st.l and st.s, and the exact output.
struct TemplateCase {
    const char* text;
    int32_t l;
    int32_t s;
    const char* output;
};

void PrintTo(const TemplateCase& c, std::ostream* os)
{
    *os << '"' << c.text << "\" l=" << c.l << " s=" << c.s;
}

class Templates : public testing::TestWithParam<TemplateCase> {};

TEST_P(Templates, WriteExpectedText)
{
    TemplateFixture f;
    f.st.l = GetParam().l;
    f.st.s = GetParam().s;
    int32_t result = -1;
    EXPECT_EQ(f.Write(GetParam().text, &result), GetParam().output);
    EXPECT_EQ(result, MarkupOk);
}

// Template                         l   s   Output
const TemplateCase templateCases[] = {
    {"%%{0}x%%",                    0,  0,  ""},
    {"%%{1-4}x%%",                  0,  0,  ""},
    {"%%{-3}x%%",                   0,  0,  "x"},
    {"%%{2*l} %%<li>",              2,  0,  "    <li>"},
    {"a%%{3}%{l}%%b",               7,  0,  "a777b"},
    {"%{7-10}",                     0,  0,  "-3"},
    {"%{5/2}",                      0,  0,  "2"},
    {"%{2+3*4}",                    0,  0,  "14"},
    {"%{(2+3)*2}",                  0,  0,  "10"},
    {"%{2*(3+4)-4}",                0,  0,  "10"},
    {"%{(2+3)}",                    0,  0,  "5"},
    {"%{l=1&7|9}",                  1,  0,  "7"},
    {"%{l=1&7|9}",                  2,  0,  "9"},
    {"%{q}",                        0,  0,  "1"},
    {"100%",                        0,  0,  "100%"},
    {"%L",                          0,  0,  "%L"},
    {"%{",                          0,  0,  "%{"},
    {"a%{1+2",                      0,  0,  "a"},
    {"a%%{1}b",                     0,  0,  "ab"},
    {"a%%{2}b",                     0,  0,  "abb"},
    {"a%%{1+}b%%c",                 0,  0,  "abc"},
    {"%x%",                         0,  0,  "%x%"},
    {"<p%%{s>0} style=\"font-size:%{s}pt\"%%>", 0, 0, "<p>"},
    {"<p%%{s>0} style=\"font-size:%{s}pt\"%%>", 0, 12, "<p style=\"font-size:12pt\">"},
    {"%{l=1&3*s|l=2&2*s|l=3&3*s/2|5*s/4}", 1, 10, "30"},
    {"%{l=1&3*s|l=2&2*s|l=3&3*s/2|5*s/4}", 2, 10, "20"},
    {"%{l=1&3*s|l=2&2*s|l=3&3*s/2|5*s/4}", 3, 10, "15"},
    {"%{l=1&3*s|l=2&2*s|l=3&3*s/2|5*s/4}", 4, 10, "12"},
    {"%{l=1&3*s|l=2&2*s|l=3&3*s/2|5*s/4}", 1, 0,  "0"},
};

// Rows show the rules. %{e} writes the value of e. %%{n}body%% writes body n times and nothing
// when n is 0 or below, as with 1-4, which is -3. A malformed count such as "-3" or "1+" is worth
// 1, so the body is written once. Unrecognised sequences such as "100%" and "%x%" are copied as
// text. l=1&7|9 gives 7 when l is 1 and 9 otherwise.
INSTANTIATE_TEST_SUITE_P(Language, Templates, testing::ValuesIn(templateCases));

TEST(Templates, RepeatCapsAtOneHundredCopies)
{
    TemplateFixture f;
    // A count of 250 writes only 100 copies, and column advances once per byte.
    EXPECT_EQ(f.Write("%%{250}-%%"), std::string(100, '-'));
    EXPECT_EQ(f.st.column, 100);
}

TEST(Templates, NewlineWritesLineEndAndSetsColumnToWrapIndent)
{
    TemplateFixture f(512, "\r\n");
    f.st.wrapIndent = 4;
    // The template's "\n" is written as the conversion's "\r\n".
    EXPECT_EQ(f.Write("ab\ncd"), "ab\r\ncd");
    EXPECT_EQ(f.st.column, 6);  // wrapIndent + 2, though no indentation is written
    // outputChars equals the 6 bytes written: a, b, the two line-end bytes, c and d.
    EXPECT_EQ(f.st.outputChars, 6);
}

TEST(Templates, MarkerStringListsTheOpenLevels)
{
    TemplateFixture f;
    // depth says how many blockStack entries count as open; only those three are set.
    f.st.depth = 3;
    f.st.blockStack[0].kind = LevelKind::BulletLevel;
    f.st.blockStack[1].kind = LevelKind::NumberLevel;
    f.st.blockStack[2].kind = LevelKind::DefinitionLevel;
    // One marker character per open level, in stack order: * for bullet, # for number and : for
    // definition.
    EXPECT_EQ(f.Write("[%L ]"), "[*#: ]");
    EXPECT_STREQ(f.st.markerString, "*#:");
}

TEST(Templates, NullTemplateWritesNothing)
{
    TemplateFixture f;
    // A null template is not an error and writes nothing.
    EXPECT_EQ(WriteTemplate(nullptr, -1, '%', &f.st), MarkupOk);
    EXPECT_EQ(f.st.outputLength, 0);
}

TEST(Templates, OtherMetaCharacter)
{
    TemplateFixture f;
    f.st.l = 3;
    // With '$' as the meta character, '%' sequences are plain text and copied unchanged.
    EXPECT_EQ(WriteTemplate("%$%{l}$", -1, '$', &f.st), MarkupOk);
    EXPECT_EQ(std::string(f.area, size_t(f.st.outputLength)), "%$%{l}$");
    // Resets the written length, so the second template's output starts at the beginning of area.
    f.st.outputLength = 0;
    // $${l}x$$ repeats x l times, here 3.
    EXPECT_EQ(WriteTemplate("$${l}x$$", -1, '$', &f.st), MarkupOk);
    EXPECT_EQ(std::string(f.area, size_t(f.st.outputLength)), "xxx");
}

// Room is checked before each byte, 12 bytes before a number and the whole
// repeated body before it is copied.
TEST(Templates, ReportNoRoomWithoutWritingPastCapacity)
{
    struct RoomCase {
        const char* text;
        int32_t capacity;
        int32_t result;
    };
    // Worked numbers: "abc" fills 3 bytes exactly. "%{1}" writes one byte but needs 12 free.
    // "%%{5}ab%%" needs 5 * 2 = 10 bytes before any of the body is copied.
    const RoomCase cases[] = {
        {"abc", 3, MarkupOk},      {"abcd", 3, MarkupNoRoom},  {"%{1}", 12, MarkupOk},
        {"%{1}", 11, MarkupNoRoom}, {"%%{5}ab%%", 10, MarkupOk}, {"%%{5}ab%%", 9, MarkupNoRoom},
        {"x%L ", 9, MarkupOk},      {"x%L ", 8, MarkupNoRoom},
    };
    for (const RoomCase& c : cases) {
        TemplateFixture f(c.capacity);
        // Fills all 512 bytes with '#', so a changed byte past the capacity marks a write beyond
        // it.
        std::memset(f.area, '#', sizeof f.area);
        int32_t result = -1;
        f.Write(c.text, &result);
        EXPECT_EQ(result, c.result) << c.text << " in " << c.capacity << ": " << f.st.outputLength;
        // Even on MarkupNoRoom the written length stays within the capacity.
        EXPECT_LE(f.st.outputLength, c.capacity) << c.text;
        for (size_t k = size_t(c.capacity); k < sizeof f.area; ++k)
            ASSERT_EQ(f.area[k], '#') << c.text << " wrote past capacity at " << k;
    }
}

// A line end needs outputLength + (line-end bytes - 1) + wrapIndent below
// the capacity, though the indentation itself is not written.
TEST(Templates, LineEndNeedsRoomForWrapIndent)
{
    for (const int32_t capacity : {4, 5}) {
        // Worked: outputLength 0 + (2 - 1) + wrapIndent 3 = 4. That is below 5 but not below 4, so
        // capacity 5 succeeds and capacity 4 reports MarkupNoRoom.
        TemplateFixture f(capacity, "\r\n");
        f.st.wrapIndent = 3;
        int32_t result = -1;
        f.Write("\n", &result);
        EXPECT_EQ(result, capacity == 5 ? MarkupOk : MarkupNoRoom) << capacity;
    }
}

struct ExpressionCase {
    const char* text;
    int32_t value;
};

void PrintTo(const ExpressionCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class Expressions : public testing::TestWithParam<ExpressionCase> {};

TEST_P(Expressions, Evaluate)
{
    TemplateFixture f;
    f.st.i = 4;
    f.st.l = 2;
    f.st.s = 10;
    f.st.x = 1;
    // position and outputLength are what expressions read as o and p, as "o-p" = 33 - 21 = 12
    // shows.
    f.st.position = 33;
    f.st.outputLength = 21;
    const char* text = GetParam().text;
    // EvalExpression takes an explicit length, here the whole string.
    EXPECT_EQ(EvalExpression(text, int32_t(std::strlen(text)), &f.st), GetParam().value);
}

// Expression                        Value      (i=4 l=2 s=10 x=1 o=33 p=21)
const ExpressionCase expressionCases[] = {
    {"i+l*s",                        24},
    {" ( i + l ) * s ",              60},
    {"o-p",                          12},
    {"x",                            1},
    {"7/2",                          3},
    {"0-7/2",                        -3},
    {"(0-7)/2",                      -3},
    {"3<4",                          1},
    {"4<3",                          0},
    {"4>3",                          1},
    {"3=3",                          1},
    {"3!3",                          0},
    {"3!4",                          1},
    {"0|5",                          5},
    {"2|5",                          2},
    {"0&5",                          0},
    {"2&5",                          5},
    {"1+2=3&9|8",                    9},
    {"10-3-2",                       5},
    {"100/10/5",                     2},
    {"A",                            0},
    // Malformed expressions are worth 1
    {"",                             1},
    {"   ",                          1},
    {"1+",                           1},
    {"-1",                           1},
    {"q",                            1},
    {"2 3",                          1},
    {"(1+2",                         1},
    {"1+2)",                         1},
    {"1 $ 2",                        1},
    {"((((((((((((((((1))))))))))))))))", 1},
    {"(((((((((((((((1)))))))))))))))",   1},
    {"1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1", 20},
    // Division by zero gives 0; arithmetic wraps as 32-bit two's complement
    {"5/0",                          0},
    {"0/0",                          0},
    {"5/(3-3)",                      0},
    {"2147483647+1",                 INT_MIN},
    {"0-2147483647-1",               INT_MIN},
    {"(0-2147483647-1)/(0-1)",       INT_MIN},
    {"(0-2147483647-1)-1",           INT_MAX},
    {"65536*65536",                  0},
    {"65537*65537",                  131073},
    {"4294967296",                   0},
    {"2147483648",                   INT_MIN},
};

// Rows show that * and / bind tighter than + and -, comparisons are looser than those, and & and |
// are looser still. Operators of one level go left to right: 10-3-2 is 5 and 100/10/5 is 2.
// Division truncates toward zero. a&b gives b when a is nonzero, else 0, and a|b gives a when it
// is nonzero, else b. Thus 1+2=3&9|8 becomes 1&9|8, then 9|8, which is 9. Results and literals
// wrap at 32 bits, so 65537*65537 leaves 131073.
INSTANTIATE_TEST_SUITE_P(Values, Expressions, testing::ValuesIn(expressionCases));

int32_t HookValue(char c, FormatData, const OutputFormat*)
{
    // Answers only for W, with 640; every other letter gets -1.
    return c == 'W' ? 640 : -1;
}

TEST(Expressions, UpperCaseVariablesComeFromTheVariableHook)
{
    OutputFormat format = *HtmlOutputFormat();
    format.VariableHook = HookValue;
    TemplateFixture f;
    // Points the conversion at the copied format, so its VariableHook supplies the upper-case
    // names.
    f.st.format = &format;
    // W/2 = 640 / 2 = 320, and Z gets the hook's -1 unchanged.
    EXPECT_EQ(EvalExpression("W/2", 3, &f.st), 320);
    EXPECT_EQ(EvalExpression("Z", 1, &f.st), -1);
}

}  // namespace
