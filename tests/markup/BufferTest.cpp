// The buffer contract of RenderMarkup and the growth loop beside it.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MarkupTestSupport.h"
#include "markup/GrowingConvert.h"

using namespace quorvel::markup;

namespace {

// Fill byte for the whole test buffer. Any byte past the size handed to RenderMarkup that no
// longer holds it was written by the engine.
constexpr char Canary = '\x5A';
// Guard bytes added after the buffer the engine is told about. All 64 are checked after each call.
constexpr size_t CanaryBytes = 64;

// Outcome of one Convert call: the engine's result code, the output copied out on success, the
// character count it reported, and whether every guard byte survived.
struct Attempt {
    int32_t result;
    std::string text;
    int32_t chars;
    bool canaryIntact;
};

// Converts into a buffer of exactly size bytes followed by canary bytes.
Attempt Convert(const std::string& input, int32_t size, uint32_t options = 0,
                const OutputFormat* format = HtmlOutputFormat(), const char* lineEnd = "\r\n")
{
    // The vector holds size usable bytes plus the guard bytes, all set to Canary, but only size is
    // passed to RenderMarkup, so any overrun lands in the guard area.
    std::vector<char> memory(size_t(size) + CanaryBytes, Canary);
    const char* output = nullptr;
    int32_t length = -1;
    int32_t chars = -1;
    Attempt attempt;
    attempt.result = RenderMarkup(input.data(), int32_t(input.size()), memory.data(), size, options,
                                  lineEnd, format, 0, &output, &length, &chars);
    // chars is kept whatever the result, so a failed call reports what the engine left there, or
    // -1 if it never wrote it.
    attempt.chars = chars;
    // Output is read only on success. It must end with a NUL and lie wholly inside the first size
    // bytes.
    if (attempt.result == MarkupOk) {
        attempt.text.assign(output, size_t(length));
        EXPECT_EQ(output[length], '\0');
        EXPECT_GE(output, memory.data());
        EXPECT_LE(output + length, memory.data() + size);
    }
    attempt.canaryIntact = true;
    // Scans from the first byte past size to the end of the vector.
    for (size_t k = size_t(size); k < memory.size(); ++k)
        attempt.canaryIntact = attempt.canaryIntact && memory[k] == Canary;
    return attempt;
}

// 111 bytes fail and 112 succeed, so 112 is the smallest buffer for this 54-byte page. The failing
// call must also leave the guard bytes untouched.
TEST(Buffer, HelloWorldNeedsExactly112Bytes)
{
    const Attempt fits = Convert("Hello world", 112);
    ASSERT_EQ(fits.result, MarkupOk);
    EXPECT_EQ(fits.text, "<html>\r\n<body>\r\n<p>Hello world</p>\r\n</body>\r\n</html>\r\n");
    EXPECT_EQ(fits.text.size(), 54u);
    // The output is plain ASCII, so the character count equals the 54-byte length.
    EXPECT_EQ(fits.chars, 54);
    const Attempt tooSmall = Convert("Hello world", 111);
    EXPECT_EQ(tooSmall.result, MarkupNoRoom);
    EXPECT_TRUE(tooSmall.canaryIntact);
}

// A 100-byte input against a 199-byte buffer is refused with MarkupNoRoom. Every byte must still
// hold Canary, so the refusal comes before anything is written. Passing nullptr for the character
// count is accepted here.
TEST(Buffer, InputLongerThanHalfFailsBeforeWriting)
{
    const std::string input(100, 'a');
    std::vector<char> memory(199, Canary);
    const char* output = nullptr;
    int32_t length = 0;
    EXPECT_EQ(RenderMarkup(input.data(), 100, memory.data(), 199, 0, "\n", HtmlOutputFormat(), 0,
                           &output, &length, nullptr),
              MarkupNoRoom);
    for (char c : memory)
        ASSERT_EQ(c, Canary);
}

// Empty input still yields the html and body frame. Buffers of 0 and 1 byte are refused rather
// than written.
TEST(Buffer, EmptyInputWritesTheFrame)
{
    const Attempt a = Convert("", 1024);
    ASSERT_EQ(a.result, MarkupOk);
    EXPECT_EQ(a.text, "<html>\r\n<body>\r\n</body>\r\n</html>\r\n");
    EXPECT_EQ(Convert("", 0).result, MarkupNoRoom);
    EXPECT_EQ(Convert("", 1).result, MarkupNoRoom);
}

// After a successful conversion, the caller's string must still compare equal to the copy taken
// before it.
TEST(Buffer, InputIsNotChangedAndNeedNotOutliveTheCall)
{
    std::string input = "**a** [[b|c]]";
    const std::string copy = input;
    const Attempt a = Convert(input, 4096);
    ASSERT_EQ(a.result, MarkupOk);
    EXPECT_EQ(input, copy);
}

// A null format pointer gives text output: the "= T" heading becomes three leading blanks, and
// each block is followed by an empty line using the "\n" line end.
TEST(Buffer, NullFormatMeansText)
{
    const Attempt a = Convert("= T\r\nbody", 1024, 0, nullptr, "\n");
    ASSERT_EQ(a.result, MarkupOk);
    EXPECT_EQ(a.text, "   T\n\nbody\n\n");
}

// OptNoFrame leaves only the paragraph, so chars is 10: 3 for "<p>", 2 for the two- and three-byte
// characters, and 5 for "</p>\n".
TEST(Buffer, OutputCharsCountsUtf8Characters)
{
    // é (2 bytes) and € (3 bytes) count one each; 𝄞 (4 bytes) counts nothing.
    const Attempt a = Convert("\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", 1024, OptNoFrame, HtmlOutputFormat(), "\n");
    ASSERT_EQ(a.result, MarkupOk);
    EXPECT_EQ(a.text, "<p>\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E</p>\n");
    EXPECT_EQ(a.chars, 3 + 2 + 5);
}

// "Hello" is 5 bytes, so the first and only buffer is 2 * 5 + 1024 = 1034 bytes.
TEST(Growth, StartsAtTwiceTheInputPlus1024AndGrowsByHalf)
{
    const std::string small = "Hello";
    const GrowingConversion once = GrowingConvert(small, 0, "\r\n", HtmlOutputFormat(), 0);
    ASSERT_EQ(once.result, MarkupOk);
    EXPECT_EQ(once.attempts, 1);
    EXPECT_EQ(once.bufferSize, 2 * 5 + 1024);

    // "* x" lines produce more output than 2 * n + 1024 holds.
    std::string big;
    // 2000 lines of 5 bytes make 10000 bytes, so the first buffer is 21024 bytes.
    for (int k = 0; k < 2000; ++k)
        big += "* x\r\n";
    const GrowingConversion grown = GrowingConvert(big, 0, "\r\n", HtmlOutputFormat(), 0);
    ASSERT_EQ(grown.result, MarkupOk);
    EXPECT_GT(grown.attempts, 1);
    // Replays the growth: each further attempt adds half of the previous size, rounded down. For
    // example, 21024 becomes 31536.
    int64_t size = 2 * int64_t(big.size()) + 1024;
    for (int k = 1; k < grown.attempts; ++k)
        size += size / 2;
    EXPECT_EQ(grown.bufferSize, size);
    // Converting directly at the loop's final size must give the same text and character count as
    // the loop did.
    const Attempt direct = Convert(big, int32_t(size));
    ASSERT_EQ(direct.result, MarkupOk);
    EXPECT_EQ(grown.text(), direct.text);
    EXPECT_EQ(grown.outputChars, direct.chars);
}

// The optional sixth argument sets the first buffer size. Whether it starts at 1 byte or 100000,
// the output must match the default start.
TEST(Growth, AnyFirstSizeGivesTheSameOutput)
{
    const std::string input = "= T\r\n* a **b**\r\n|c|d|\r\n{{{\r\npre\r\n}}}\r\n[[x|y]]";
    const GrowingConversion reference = GrowingConvert(input, 0, "\n", HtmlOutputFormat(), 0);
    ASSERT_EQ(reference.result, MarkupOk);
    for (int64_t first : {1, 2, 7, 50, 100, 333, 1000, 100000}) {
        const GrowingConversion c = GrowingConvert(input, 0, "\n", HtmlOutputFormat(), 0, first);
        ASSERT_EQ(c.result, MarkupOk) << first;
        EXPECT_EQ(c.text(), reference.text()) << first;
    }
}

TEST(Growth, OrdinaryFirstSizeConvertsOrdinaryPagesAtOnce)
{
    // The ordinary first size is 2 * (4 * n + 4096): 8192 for empty input and 2 * 8096 for 1000
    // bytes. For a 2^30-byte input it is capped at INT32_MAX.
    EXPECT_EQ(OrdinaryFirstBufferSize(0), 8192);
    EXPECT_EQ(OrdinaryFirstBufferSize(1000), 2 * (4000 + 4096));
    EXPECT_EQ(OrdinaryFirstBufferSize(int64_t(1) << 30), INT32_MAX);
    // Pages rich in lists, tables and links: the smallest rule needs more
    // than one attempt for them, the ordinary first size does not.
    const std::string pages[] = {
        "= Title\r\n* [[One]]\r\n* [[Two|2]]\r\n** deeper [[Three]]\r\n",
        "|=a|=b|\r\n|[[x]]|**y**|\r\n|1|2|\r\n",
        "# a\r\n# b\r\n## c\r\n; t : d\r\n----\r\n{{pic.png|alt}} //it// <x>\r\n",
    };
    // Each page is repeated 60 times. The smallest rule and the ordinary first size must then give
    // the same text and count.
    for (const std::string& page : pages) {
        std::string text;
        for (int k = 0; k < 60; ++k)
            text += page;
        const GrowingConversion smallest = GrowingConvert(text, 0, "\r\n", HtmlOutputFormat(), 0);
        ASSERT_EQ(smallest.result, MarkupOk);
        EXPECT_GT(smallest.attempts, 1) << page;
        const GrowingConversion ordinary = GrowingConvert(
            text, 0, "\r\n", HtmlOutputFormat(), 0, OrdinaryFirstBufferSize(int64_t(text.size())));
        ASSERT_EQ(ordinary.result, MarkupOk);
        EXPECT_EQ(ordinary.attempts, 1) << page;
        EXPECT_EQ(ordinary.text(), smallest.text());
        EXPECT_EQ(ordinary.outputChars, smallest.outputChars);
    }
}

// "Hello world" gives 54 bytes of HTML with CR LF line ends.
TEST(Growth, MaxOutputLengthIsTheLongestOutputAccepted)
{
    // The seventh argument bounds the output length. With it, the 54-byte output is accepted at 54
    // and refused at 53, whatever the first size.
    const std::string input = "Hello world";
    for (int64_t first : {0, 1, 40, 112, 10000}) {
        const GrowingConversion fits =
            GrowingConvert(input, 0, "\r\n", HtmlOutputFormat(), 0, first, 54);
        ASSERT_EQ(fits.result, MarkupOk) << first;
        EXPECT_EQ(fits.outputLength, 54);
        // With bound b and an input of n bytes, the buffer never exceeds 2 * (b + 2 + n + 4096).
        // Here n is 11.
        EXPECT_LE(fits.bufferSize, 2 * (54 + 2 + 11 + 4096)) << first;

        const GrowingConversion over =
            GrowingConvert(input, 0, "\r\n", HtmlOutputFormat(), 0, first, 53);
        EXPECT_EQ(over.result, MarkupOutputTooLarge) << first;
        // A refusal keeps no output pointer and reports a length of zero.
        EXPECT_EQ(over.output, nullptr);
        EXPECT_EQ(over.outputLength, 0);
        EXPECT_LE(over.bufferSize, 2 * (53 + 2 + 11 + 4096)) << first;
    }
    // An input longer than the limit needs a buffer of twice its size; output
    // that then fits in it is still refused.
    const std::string longInput(1000, 'x');
    // A 1000-byte input with a 500-byte bound must end in MarkupOutputTooLarge, with no output.
    const GrowingConversion longer =
        GrowingConvert(longInput, 0, "\n", HtmlOutputFormat(), 0, 0, 500);
    EXPECT_EQ(longer.result, MarkupOutputTooLarge);
    EXPECT_EQ(longer.output, nullptr);
    // Without a bound the loop gives the engine's own code.
    EXPECT_EQ(GrowingConvert(input, 0, "\n", HtmlOutputFormat(), 0, 0, 0).result, MarkupOk);
}

// The bound is DefaultOutputCeiling of the page. The loop must stop with a buffer of exactly 2 *
// (bound + 2 + 130000 + 4096) and keep no output.
TEST(Growth, QuadraticOutputStopsGrowingAtTheBound)
{
    // Unclosed links: each target runs to the paragraph's end.
    std::string page;
    // Each piece is 13 bytes, so 10000 pieces make a 130000-byte page.
    for (int k = 0; k < 10000; ++k)
        page += "**[[Page** a ";
    const int64_t bound = DefaultOutputCeiling(int64_t(page.size()));
    const GrowingConversion c = GrowingConvert(page, 0, "\r\n", HtmlOutputFormat(), 0,
                                               OrdinaryFirstBufferSize(int64_t(page.size())), bound);
    EXPECT_EQ(c.result, MarkupOutputTooLarge);
    EXPECT_EQ(c.bufferSize, 2 * (bound + 2 + int64_t(page.size()) + 4096));
    EXPECT_EQ(c.output, nullptr);
}

// Writer used for every character. It advances the reading position by one and returns 42, which
// is neither MarkupOk nor MarkupNoRoom.
int32_t FailingWriter(const char*, int32_t, int32_t* position, FormatData, RenderState*)
{
    ++*position;
    return 42;
}

// The writer's 42 stops the loop after its first attempt. The code comes back as it is, and no
// output is kept.
TEST(Growth, OtherResultsEndTheLoop)
{
    // Copies the HTML format so that only CharWriter differs.
    OutputFormat format = *HtmlOutputFormat();
    format.CharWriter = FailingWriter;
    const GrowingConversion c = GrowingConvert("text", 0, "\n", &format, 0);
    EXPECT_EQ(c.result, 42);
    EXPECT_EQ(c.attempts, 1);
    EXPECT_EQ(c.output, nullptr);
}

}  // namespace

namespace {

// A long word at the end of the text brings the column past the wrap column
// just as the text ends: nothing after the input may be read, whatever the
// buffer held before.
TEST(Buffer, StaleBytesAfterTheInputAreNeverRead)
{
    // The same 100-byte word is tried alone, after a list bullet, after a heading marker and after
    // another word.
    const std::string word(100, 'w');
    for (const std::string& input : {word, "* " + word, "= " + word, "a " + word}) {
        const std::string expected = markup_test::Html(input);
        for (const char stale : {'\0', 'x', ' ', '*', '\n'}) {
            // The buffer is prefilled with each stale byte in turn, including NUL and markup
            // characters. The output must still match markup_test::Html for the same input.
            std::vector<char> buffer(input.size() * 2 + 1024, stale);
            const char* output = nullptr;
            int32_t length = 0;
            ASSERT_EQ(RenderMarkup(input.data(), int32_t(input.size()), buffer.data(),
                                   int32_t(buffer.size()), OptNoFrame, "\n", HtmlOutputFormat(), 0,
                                   &output, &length, nullptr),
                      MarkupOk);
            EXPECT_EQ(std::string(output, size_t(length)), expected) << int(stale) << input;
        }
    }
}

}  // namespace
