// The RTF format: balanced groups, escapes, Unicode escapes, fonts, levels
// and hyperlink fields.
#include <gtest/gtest.h>

#include "FormatCheckers.h"
#include "FormatTestSupport.h"

using namespace quorvel::markup;

using format_test::Convert;
using format_test::RtfFault;

namespace {

std::string Rtf(std::string_view input, uint32_t options = 0, int32_t fontSize = 0)
{
    return Convert(RtfOutputFormat(), input, options, fontSize);
}

TEST(RtfFormat, IsOneBalancedDocumentForRandomPages)
{
    // Five hundred random pages; RtfFault must pass on each.
    format_test::CheckRandomPages(RtfOutputFormat(), RtfFault, 500);
    // The check finds what it looks for.
    EXPECT_NE(RtfFault("{\\rtf1 {\\b x}"), "");
    // The lines below check that RtfFault rejects an unclosed group, an extra closing brace and a
    // non-7-bit byte, and accepts escaped braces and backslashes plus a trailing line end.
    EXPECT_NE(RtfFault("{\\rtf1 x}}"), "");
    EXPECT_NE(RtfFault("{\\rtf1 caf\xC3\xA9}"), "");
    EXPECT_EQ(RtfFault("{\\rtf1 \\{\\}\\\\ {\\b x}}\n"), "");
}

TEST(RtfFormat, EscapesBackslashAndBraces)
{
    // The second Rtf call only produces the output shown on failure.
    EXPECT_NE(Rtf("a\\b{c}").find(" a\\\\b\\{c\\}\\par}"), std::string::npos) << Rtf("a\\b{c}");
}

TEST(RtfFormat, WritesUnicodeEscapesForTwoAndThreeByteCharacters)
{
    struct Case {
        const char* text;
        const char* rtf;
    };
    // Each character becomes its code point in decimal, so é (U+00E9) gives 233. Values over 32767
    // are written minus 65536: U+E000 is 57344, which gives -8192.
    const Case cases[] = {
        {"caf\xC3\xA9", "caf{\\u233?}"},
        {"\xE2\x82\xAC", "{\\u8364?}"},
        {"\xE6\x97\xA5", "{\\u26085?}"},
        {"\xEE\x80\x80", "{\\u-8192?}"},  // U+E000: above 32767, written negative
        {"a\xF0\x9F\x98\x80z", "az"},       // four bytes: dropped
        {"a\xC3z\xA9", "az"},               // broken sequences: dropped
        {"a\x01z", "az"},                   // control characters: dropped
    };
    for (const Case& c : cases) {
        const std::string rtf = Rtf(c.text, OptNoFrame);
        // OptNoFrame leaves out the document header, so each case is one bare paragraph group with
        // the same prefix.
        EXPECT_EQ(rtf, std::string("{\\pard\\sa120\\f0\\fs22 ") + c.rtf + "\\par}\n") << c.text;
    }
}

TEST(RtfFormat, DeclaresThreeFontsAndSizesTextInHalfPoints)
{
    // At font size 12 the body is \fs24 (half points), the heading \fs36 in font 1 and the code
    // \fs22 in font 2.
    const std::string rtf = Rtf("= Head\nbody\n{{{\ncode\n}}}\n", 0, 12);
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("{\\f0\\froman"), std::string::npos);
    EXPECT_NE(rtf.find("{\\f1\\fswiss"), std::string::npos);
    EXPECT_NE(rtf.find("{\\f2\\fmodern"), std::string::npos);
    EXPECT_NE(rtf.find("\\f1\\b\\fs36 Head\\par}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\f0\\fs24 body\\par}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\f2\\fs22\ncode\\line"), std::string::npos) << rtf;
}

TEST(RtfFormat, IndentsItemsByLevel)
{
    const std::string rtf = Rtf("* a\n** b\n", OptNoFrame);
    // Each level indents 360 more (360, then 720), with a hanging first line of -360 for the
    // bullet.
    EXPECT_NE(rtf.find("\\li360\\fi-360\\f0\\fs22 \\bullet\\tab a"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\li720\\fi-360\\f0\\fs22 \\bullet\\tab \nb"), std::string::npos) << rtf;
    // Output without a frame is a run of separate groups; the extra braces make it the single
    // group that RtfFault requires.
    EXPECT_EQ(RtfFault("{" + rtf + "}"), "");
}

// Line ends in RTF mean nothing; the lines are joined for comparing.
std::string Unwrapped(std::string rtf)
{
    std::erase(rtf, '\n');
    return rtf;
}

TEST(RtfFormat, WritesLinksAsHyperlinkFields)
{
    // The quote in the address becomes %22, and the braces in the label are escaped.
    EXPECT_EQ(Unwrapped(Rtf("[[http://x.org/a\"b|the {site}]]", OptNoFrame)),
              "{\\pard\\sa120\\f0\\fs22 {\\field{\\*\\fldinst{HYPERLINK \"http://x.org/a%22b\"}}"
              "{\\fldrslt{\\ul\\cf1 the \\{site\\}}}}\\par}");
}

// RTF ignores line ends, so lines are broken after a space, which stays.
TEST(RtfFormat, WrapsAfterSpaces)
{
    const std::string text = "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff ggggggggg";
    const std::string rtf = Rtf(text, OptNoFrame);
    // The space stays at the end of the broken line, so removing the line ends gives back the text
    // exactly, as the next check shows.
    EXPECT_EQ(rtf, "{\\pard\\sa120\\f0\\fs22 aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd \n"
                   "eeeeeeeee fffffffff ggggggggg\\par}\n");
    EXPECT_EQ(Unwrapped(rtf), "{\\pard\\sa120\\f0\\fs22 " + text + "\\par}");
}

}  // namespace
