// The wiki search and the recent-changes list against small wiki files.
#include "store/Database.h"
#include "store/Dates.h"
#include "support/WikiFixture.h"
#include "wiki/BrowseHistory.h"
#include "wiki/WikiSearch.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using test::PageSeed;
using test::WikiFile;

// Formats a Julian day number the same way the listings do, so the expected lines follow the
// code's own date text instead of a fixed string.
QString Day(double julian)
{
    return ShortDateText(JulianToDate(julian));
}

class WikiSearchTest : public ::testing::Test {
protected:
    // Opens a new Database on the fixture file for every call, so pages added or tables dropped
    // between calls are seen; an empty optional means no hit or a failed query.
    std::optional<GeneratedPage> Search(const QString& text, bool contents = true)
    {
        Database db(wiki.path());
        return WikiSearch(db, text, contents);
    }

    WikiFile wiki;
};

TEST_F(WikiSearchTest, ListsTitlesAndContentsInTableOrder)
{
    wiki.add(PageSeed("Garden", "Tomatoes and beans"));
    wiki.add(PageSeed("Kitchen", "no match here"));
    wiki.add(PageSeed("Beans", "see [[Garden]]"));
    wiki.add(PageSeed("Soup", "bean soup with TOMATOES and BEANS"));
    // Garden ("Tomatoes and beans") and Soup match regardless of case; Beans does not, because its
    // content holds neither word. The order is the table's insertion order.
    const auto page = Search("tomatoes beans");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->text, ": [[Garden]]\r\n: [[Soup]]\r\n");
    // The id "-1" marks a generated search page, which has empty panels and the browse-history
    // list limit.
    EXPECT_EQ(page->wikiId, "-1");
    EXPECT_EQ(page->title, "Search Results");
    for (const auto& panel : page->panels)
        EXPECT_EQ(panel, QString());
    EXPECT_EQ(page->recordLimit, TBrowseHistory::kListLimit);

    // Words must occur in the order typed; the link target counts as text.
    EXPECT_FALSE(Search("beans tomatoes soup"));
    // The brackets split off, leaving the word "garden". Only Beans matches, through its link
    // text; the Garden page itself is not listed in contents mode.
    EXPECT_EQ(Search("[[garden]]")->text, ": [[Beans]]\r\n");
}

TEST_F(WikiSearchTest, TitlesOnlyAreSortedByBytes)
{
    for (const char* title : {"beta", "Alpha", "alpha", "Beta", "\xc3\x89t\xc3\xa9", "Zeta"})
        wiki.add(PageSeed(QString::fromUtf8(title), "text mentioning alpha and beta"));
    // A quoted phrase gives the pattern %ta%, matched against titles only; otherwise every page
    // would match its content. Byte order puts "B" (0x42) before "Z" before "b".
    const auto page = Search("\"ta\"", false);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->text, QString::fromUtf8(": [[Beta]]\r\n: [[Zeta]]\r\n: [[beta]]\r\n"));
    // Case is ignored beyond ASCII too.
    for (const char* typed : {"\xc3\xa9t\xc3\xa9", "\xc3\x89T\xc3\xa9"}) {
        // Both spellings find the title that starts with a capital É.
        const auto found = Search(QString::fromUtf8(typed), false);
        ASSERT_TRUE(found) << typed;
        EXPECT_EQ(found->text, QString::fromUtf8(": [[\xc3\x89t\xc3\xa9]]\r\n"));
    }
}

TEST_F(WikiSearchTest, TakesAtMostOneHundredHits)
{
    for (int i = 1; i <= 150; ++i)
        wiki.add(PageSeed(QStringLiteral("Page %1").arg(i), "common word"));
    // 150 pages all match, but only 100 are listed. They come in table order: Page 1 through Page
    // 100, not byte order, which would put "Page 10" before "Page 2".
    const auto page = Search("common");
    ASSERT_TRUE(page);
    const QStringList lines = page->text.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 100);
    EXPECT_EQ(lines.front(), ": [[Page 1]]");
    EXPECT_EQ(lines.back(), ": [[Page 100]]");
}

TEST_F(WikiSearchTest, LogEntriesAreListedWithWhatsNewLinkText)
{
    wiki.add(PageSeed("News$_1/17/2011", "met the plumber"));
    wiki.add(PageSeed("News$Xmas", "plumber again"));
    // A title of News$_ followed by a rest gets the link text "What's New for <rest>". News$Xmas
    // has no underscore and keeps a plain link.
    EXPECT_EQ(Search("plumber")->text,
              ": [[News$_1/17/2011|What's New for 1/17/2011]]\r\n: [[News$Xmas]]\r\n");
}

TEST_F(WikiSearchTest, TextWithoutLettersIsSearchedAsTyped)
{
    wiki.add(PageSeed("Report", "figures of 2011"));
    wiki.add(PageSeed("Other", "figures of 2010"));
    // "2011" has no letters, so the pattern is %2011% and "2010" does not match.
    EXPECT_EQ(Search("2011")->text, ": [[Report]]\r\n");
}

TEST_F(WikiSearchTest, NoHitAndDatabaseErrorGiveNothing)
{
    wiki.add(PageSeed("Home", "welcome"));
    EXPECT_FALSE(Search("absent"));
    // After the table is dropped, both the search and the recent-changes mode return nothing
    // instead of an empty page.
    wiki.exec("DROP TABLE WikiPages");
    EXPECT_FALSE(Search("welcome"));
    EXPECT_FALSE(Search(kRecentChangesText));
}

TEST_F(WikiSearchTest, RecentChangesListsUpdatedPagesFirstWithTheirDays)
{
    wiki.add(PageSeed("Old", "x").created("ann", 2455570.5));
    wiki.add(PageSeed("Newest", "x").created("ann", 2455571.5).updated("bob", 2455600.5));
    wiki.add(PageSeed("Undated", "x").created("ann", std::nullopt));
    wiki.add(PageSeed("Middle", "x").created("ann", 2455572.5).updated("bob", 2455590.5));
    wiki.add(PageSeed("News$_2/1/2011", "x").created("ann", 2455593.5).updated("bob", 2455595.5));
    Database db(wiki.path());
    const auto page = RecentChangesPage(db);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->wikiId, "-3");
    EXPECT_EQ(page->title, "Recent changes");
    EXPECT_EQ(page->recordLimit, TBrowseHistory::kListLimit);
    // Updated pages come first, latest update first (2455600.5, 2455595.5, 2455590.5). Then come
    // pages with only a creation day, which show an empty Updated field. The undated page is left
    // out.
    EXPECT_EQ(page->text,
              ": [[Newest]]\r\n:: (Created: " + Day(2455571.5) + ", Updated:" + Day(2455600.5) + ")\r\n"
              ": [[News$_2/1/2011|What's New for 2/1/2011]]\r\n:: (Created: " + Day(2455593.5)
                  + ", Updated:" + Day(2455595.5) + ")\r\n"
              ": [[Middle]]\r\n:: (Created: " + Day(2455572.5) + ", Updated:" + Day(2455590.5) + ")\r\n"
              ": [[Old]]\r\n:: (Created: " + Day(2455570.5) + ", Updated:)\r\n");
    // The typed text selects the same mode; the option does not matter.
    EXPECT_EQ(Search(kRecentChangesText, false)->text, page->text);
    // Other capitals search as usual.
    wiki.add(PageSeed("Notes", "recent changes are listed"));
    // Only the exact recent-changes text switches mode; this lowercase text is an ordinary search
    // with id "-1".
    const auto search = Search("recent changes");
    ASSERT_TRUE(search);
    EXPECT_EQ(search->wikiId, "-1");
    EXPECT_EQ(search->text, ": [[Notes]]\r\n");
}

TEST_F(WikiSearchTest, RecentChangesTakesTheHundredLatest)
{
    for (int i = 0; i < 120; ++i)
        wiki.add(PageSeed(QStringLiteral("P%1").arg(i), "x").updated("bob", 2455600.5 + i));
    wiki.add(PageSeed("Undated", "x").created("ann", std::nullopt));
    Database db(wiki.path());
    const auto page = RecentChangesPage(db);
    ASSERT_TRUE(page);
    const QStringList lines = page->text.split("\r\n", Qt::SkipEmptyParts);
    // Each page takes two lines, so 200 lines means 100 pages. They start with P119, the latest,
    // and the 100th link, at index 198, is P119 - 99 = P20. The undated page is not among them.
    ASSERT_EQ(lines.size(), 200);
    EXPECT_EQ(lines.front(), ": [[P119]]");
    EXPECT_EQ(lines[198], ": [[P20]]");
}

TEST_F(WikiSearchTest, RecentChangesWithoutDatedPagesGivesNothing)
{
    wiki.add(PageSeed("Undated", "x").created("ann", std::nullopt));
    Database db(wiki.path());
    // With no dated page there is nothing to list, so no page is returned.
    EXPECT_FALSE(RecentChangesPage(db));
}

}  // namespace
}  // namespace quorvel
