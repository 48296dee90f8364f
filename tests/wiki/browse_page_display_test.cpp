/*
 * Checks how a stored page row becomes what the window shows: the four stamp-panel texts, the
 * snapshot that takes the row's id, title and text, and the HTML document composed from a
 * snapshot.
 */
#include "wiki/PageDisplay.h"

#include "store/Dates.h"
#include "wiki/PageDocument.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Rows differ only in id; the text holds a bare LF so the snapshot's CR LF conversion can be seen.
PageRow Row(std::int32_t id)
{
    PageRow row;
    row.wikiId = id;
    row.wikiWord = QStringLiteral("Title");
    row.content = QStringLiteral("one\ntwo");
    row.createdBy = QStringLiteral("ann");
    row.createdByDate = 2455564.5;
    row.updatedBy = QStringLiteral("bob");
    row.updatedByDate = 2455578.5;
    return row;
}

TEST(PageDisplay, StampsOfEveryRowIncludingTheStoredWhatsNew)
{
    // Row 3 reached by a title in other capitals shows its stored text,
    // and so its own stamps too.
    for (std::int32_t id : {7, kWhatsNewPageId}) {
        // The stored dates are Julian day numbers, so the expected texts pass them through
        // JulianToDate and ShortDateText.
        const auto stamps = StampPanelTexts(Row(id));
        EXPECT_EQ(stamps[0], "Created: " + ShortDateText(JulianToDate(2455564.5))) << id;
        EXPECT_EQ(stamps[1], "by: ann") << id;
        EXPECT_EQ(stamps[2], "Updated: " + ShortDateText(JulianToDate(2455578.5))) << id;
        EXPECT_EQ(stamps[3], "by: bob") << id;
    }
}

TEST(PageDisplay, ARowReplacesIdTitleAndTextButKeepsTheModeFlags)
{
    PageSnapshot before{"-1", "Search", "old", false, true};
    // The id becomes text, the title is the one asked for rather than the row's own, and the two
    // mode flags are carried over from the earlier snapshot.
    const PageSnapshot after = WithPageRow(before, Row(7), "asked title");
    EXPECT_EQ(after, (PageSnapshot{"7", "asked title", "one\r\ntwo", false, true}));
}

TEST(PageDisplay, ComposesTheDocumentOfTheSnapshot)
{
    const PageSnapshot page{"7", "My Page", "Some **bold** text", false, false};
    const std::optional<QByteArray> document = ComposePageDocument(page, {});
    ASSERT_TRUE(document.has_value());
    EXPECT_TRUE(document->contains("<title>=My Page=\r\n</title>"));
    EXPECT_TRUE(document->contains("<strong>bold</strong>") || document->contains("<b>bold</b>"));
    EXPECT_TRUE(document->endsWith("</body></html>"));
    // The Home page carries its own header and no heading line.
    const std::optional<QByteArray> home = ComposePageDocument({"1", "Home", "hi", false, false}, {});
    ASSERT_TRUE(home.has_value());
    EXPECT_TRUE(home->contains("<H1>Home</H1>"));
    // Two occurrences show that the Home page gets no heading line above its header.
    EXPECT_EQ(home->count("Home"), 2);  // the document title and the header
}

}  // namespace
}  // namespace quorvel
