// The window's conversion call: trimming, failures and the null format.
#include "markup/GrowingConvert.h"
#include "markup/MarkupEngine.h"
#include "wiki/MarkupConversion.h"
#include "wiki/messages/ConversionMessages.h"
#include "wiki/messages/MessageCountdown.h"

#include <gtest/gtest.h>

using namespace quorvel::markup;

namespace quorvel {
namespace {

TEST(MarkupConversion, EmptyTextGivesTheTrimmedDocumentFrame)
{
    QByteArray html = "stale";
    EXPECT_EQ(ConvertMarkup("", HtmlOutputFormat(), html), 0);
    EXPECT_EQ(html, "<html>\r\n<body>\r\n</body>\r\n</html>");
}

TEST(MarkupConversion, ConvertsWithCrLfAndTrimsOnlyTheEnd)
{
    QByteArray html;
    EXPECT_EQ(ConvertMarkup("=Title=\r\nSome **bold** text\r\n\r\n\r\n", HtmlOutputFormat(), html),
              0);
    EXPECT_TRUE(html.startsWith("<html>\r\n<body>\r\n"));
    EXPECT_TRUE(html.contains("<b>bold</b>"));
    EXPECT_TRUE(html.contains("\r\n"));
    EXPECT_TRUE(html.endsWith("</html>"));
}

TEST(MarkupConversion, GrowsTheBufferForOutputHeavyText)
{
    // Every other character becomes an entity: the output outgrows the
    // first buffer (2 n + 1024, half of it for the output).
    const QByteArray text = QByteArray("x<").repeated(10000);
    QByteArray html;
    EXPECT_EQ(ConvertMarkup(text, HtmlOutputFormat(), html), 0);
    EXPECT_EQ(html.count("x&lt;"), 10000);
}

TEST(MarkupConversion, GivesWhatTheGrowthLoopFromTheSmallestFirstBufferGives)
{
    // Link- and table-rich text outgrows the smallest first buffer
    // (2 n + 1024): the result does not depend on where the growth started.
    const QByteArray page = QByteArray("|[[Link]]|**b**|\r\n* [[A|b]]\r\n").repeated(200);
    const GrowingConversion reference = GrowingConvert(
        std::string_view(page.constData(), size_t(page.size())), 0, "\r\n", HtmlOutputFormat(), 0);
    ASSERT_EQ(reference.result, 0);
    ASSERT_GT(reference.attempts, 1);
    QByteArray html;
    ASSERT_EQ(ConvertMarkup(page, HtmlOutputFormat(), html), 0);
    EXPECT_EQ(html.toStdString() + "\r\n", reference.text());
    EXPECT_EQ(html.count("<a href=\"Link\">Link</a>"), 200);
}

TEST(MarkupConversion, CeilingIsThirtyTwoTimesTheInputWithASixteenMebibyteFloor)
{
    constexpr std::int64_t floor = std::int64_t(16) << 20;
    EXPECT_EQ(ConversionOutputCeiling(0), floor);
    EXPECT_EQ(ConversionOutputCeiling(floor / 32), floor);
    EXPECT_EQ(ConversionOutputCeiling(floor / 32 + 1), floor + 32);
    EXPECT_EQ(ConversionOutputCeiling(10'000'000), 320'000'000);
}

// A paragraph of unclosed links: each link's target runs to the paragraph's
// end, so the HTML grows with the square of the text (650 MB for these
// 130 KB). The conversion stops at the ceiling instead.
TEST(MarkupConversion, QuadraticOutputPageIsTooLargeAndLeavesTheResultEmpty)
{
    const QByteArray page = QByteArray("**[[Page** a ").repeated(10000);
    ASSERT_EQ(page.size(), 130000);
    QByteArray html = "previous";
    EXPECT_EQ(ConvertMarkup(page, HtmlOutputFormat(), html), MarkupOutputTooLarge);
    EXPECT_TRUE(html.isEmpty());
    EXPECT_NE(MarkupOutputTooLarge, 0);
    EXPECT_NE(MarkupOutputTooLarge, MarkupNoRoom);
    EXPECT_NE(MarkupOutputTooLarge, MarkupBadToken);
}

TEST(MarkupConversion, UnclosedLinksBelowTheCeilingStillConvert)
{
    // 500 of them give about 1.6 MB of HTML: under the floor, so the
    // engine's rules apply unchanged.
    const QByteArray page = QByteArray("**[[Page** a ").repeated(500);
    QByteArray html;
    ASSERT_EQ(ConvertMarkup(page, HtmlOutputFormat(), html), 0);
    EXPECT_GT(html.size(), 1'000'000);
    EXPECT_LT(html.size(), ConversionOutputCeiling(page.size()));
    EXPECT_TRUE(html.endsWith("</html>"));
}

TEST(ConversionMessages, PageTooLargeIsAnErrorWithTheSharedCountdown)
{
    const MessageBoxRequest box = PageTooLargeMessage("Big Page");
    EXPECT_EQ(box.caption, "Page too large");
    EXPECT_TRUE(box.text.startsWith("The page \"Big Page\" is too large to display.\r\n"))
        << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("Edit the page to mend it."));
    EXPECT_EQ(box.kind, MessageKind::Error);
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    EXPECT_EQ(box.effectiveDefault(), MessageButton::Ok);
    EXPECT_EQ(box.countdownSeconds, kMessageCountdownSeconds);
}

// A character writer that fails with its own result code.
int32_t FailingWriter(const char*, int32_t, int32_t*, FormatData, RenderState*)
{
    return 7;
}

TEST(MarkupConversion, FailureLeavesTheResultEmpty)
{
    OutputFormat failing = *HtmlOutputFormat();
    failing.CharWriter = &FailingWriter;
    QByteArray html = "previous";
    EXPECT_EQ(ConvertMarkup("text", &failing, html), 7);
    EXPECT_TRUE(html.isEmpty());
}

TEST(MarkupConversion, NullFormatIsAnAssertionFailure)
{
    QByteArray html = "previous";
    EXPECT_THROW(ConvertMarkup("text", nullptr, html), AssertionFailure);
    EXPECT_TRUE(html.isEmpty());
    try {
        ConvertMarkup("text", nullptr, html);
    } catch (const AssertionFailure& e) {
        EXPECT_STREQ(e.what(), "Assertion failure");
    }
}

}  // namespace
}  // namespace quorvel
