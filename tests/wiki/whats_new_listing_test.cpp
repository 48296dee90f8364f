// The What's New log built from the dated entry pages, and Add New Entry.
#include "store/Database.h"
#include "store/Dates.h"
#include "support/WikiFixture.h"
#include "wiki/WhatsNewListing.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

using test::PageSeed;
using test::WikiFile;

// Returns UTF-8 bytes because WhatsNewListing yields a QByteArray.
QByteArray Day(double julian)
{
    return ShortDateText(JulianToDate(julian)).toUtf8();
}

TEST(WhatsNewListing, BuildsEachEntryUnderADatedHeadingNewestFirst)
{
    WikiFile wiki;
    wiki.add(PageSeed("Home", "not an entry"));
    wiki.add(PageSeed("News$_old", "* first item\r\n* second").created("ann", 2455578.5));
    wiki.add(PageSeed(QString::fromUtf8("news$_neu"), QString::fromUtf8("Gr\xc3\xbc\xc3\x9f" "e"))
                 .created(QString::fromUtf8("j\xc3\xb6rg"), 2455590.5)
                 .updated("bob", 2455591.5));
    Database db(wiki.path());
    // Each entry has a heading, a blank line, and the content with one leading space on its first
    // line only, then "----" with no line break after. The lowercase "news$_" title also counts.
    // The Updated-by field is empty when the page was never updated.
    const QByteArray expected =
        "=== Date: [[news$_neu|" + Day(2455590.5) + "]] -  Created by: j\xc3\xb6rg -  Updated by: bob ===\r\n"
        "\r\n"
        " Gr\xc3\xbc\xc3\x9f" "e\r\n"
        "----"
        "=== Date: [[News$_old|" + Day(2455578.5) + "]] -  Created by: ann -  Updated by:  ===\r\n"
        "\r\n"
        " * first item\r\n* second\r\n"
        "----";
    EXPECT_EQ(WhatsNewListing(db), expected);
}

TEST(WhatsNewListing, TakesTheFiftyNewestAndAnyNewsTitle)
{
    WikiFile wiki;
    for (int i = 0; i < 51; ++i)
        wiki.add(PageSeed(QStringLiteral("News$_%1").arg(i), "x").created("ann", 2455600.5 + i));
    wiki.add(PageSeed("NEWS$Xmas", "x").created("ann", 2455700.5));
    wiki.add(PageSeed("News$", "no character after the dollar").created("ann", 2455800.5));
    wiki.add(PageSeed("Newsletter", "x").created("ann", 2455800.5));
    Database db(wiki.path());
    const QByteArray text = WhatsNewListing(db);
    // Of 53 candidates, NEWS$Xmas (newest) and News$_2 through News$_50 make up the 50 entries;
    // News$_0 and News$_1 are dropped. News$ and Newsletter are not entries even though they are
    // the newest.
    EXPECT_EQ(text.count("=== Date: [["), 50);
    EXPECT_TRUE(text.startsWith("=== Date: [[NEWS$Xmas|"));
    EXPECT_TRUE(text.contains("[[News$_2|"));
    EXPECT_FALSE(text.contains("[[News$_1|"));
    EXPECT_FALSE(text.contains("[[News$|"));
    EXPECT_FALSE(text.contains("Newsletter"));
    EXPECT_TRUE(text.endsWith("----"));
}

TEST(WhatsNewListing, EmptyWithoutEntriesOrOnADatabaseError)
{
    WikiFile wiki;
    wiki.add(PageSeed("Home", "x"));
    Database db(wiki.path());
    EXPECT_TRUE(WhatsNewListing(db).isEmpty());
    // The page still has its id, title and panel labels when the listing is empty.
    const GeneratedPage page = WhatsNewPage(db);
    EXPECT_EQ(page.wikiId, "3");
    EXPECT_EQ(page.title, "What's New");
    EXPECT_TRUE(page.text.isEmpty());
    EXPECT_EQ(page.panels[0], "Created: ");
    EXPECT_EQ(page.panels[3], "by: ");

    wiki.add(PageSeed("News$_today", "entry"));
    db.close();
    // With the table renamed, the listing finds no WikiPages and again gives an empty result.
    wiki.exec("ALTER TABLE WikiPages RENAME TO Gone");
    EXPECT_TRUE(WhatsNewListing(db).isEmpty());
}

TEST(WhatsNewListing, PageTextHasCrLfLineBreaks)
{
    WikiFile wiki;
    wiki.add(PageSeed("News$_a", "line one\nline two\rthree"));
    Database db(wiki.path());
    // The heading, the blank line, the "\n" and the lone "\r" each become CRLF, and CRLF also ends
    // the content: 5 in all.
    EXPECT_EQ(WhatsNewPage(db).text.count("\r\n"), 5);
    EXPECT_FALSE(WhatsNewPage(db).text.contains(QRegularExpression("[^\r]\n|\r[^\n]")));
}

TEST(WhatsNewListing, OnlyTheExactTitleShowsTheLog)
{
    // Only the exact, case-sensitive title matches; a trailing space fails.
    EXPECT_TRUE(IsWhatsNewTitle("What's New"));
    EXPECT_FALSE(IsWhatsNewTitle("what's new"));
    EXPECT_FALSE(IsWhatsNewTitle("What's New "));
}

TEST(WhatsNewListing, AddNewEntryCreatesTodaysEntryOnceThenShowsIt)
{
    WikiFile wiki;
    const DateTime today = DateTimeFromQDate(QDate(2011, 1, 17));
    const QString word = CreateWhatsNewWikiWord(today);
    EXPECT_EQ(word, "News$_" + ShortDateText(today));
    Database db(wiki.path());

    // The step only names the word to create; the test saves the page itself before asking again.
    const NewEntryStep first = AddNewEntryStep(db, today);
    EXPECT_EQ(first.action, NewEntryStep::Action::CreateEntry);
    EXPECT_EQ(first.word, word);

    wiki.add(PageSeed(word, "saved entry"));
    const NewEntryStep second = AddNewEntryStep(db, today);
    EXPECT_EQ(second.action, NewEntryStep::Action::ShowEntry);
    EXPECT_EQ(second.word, word);

    // The next day has its own entry.
    EXPECT_EQ(AddNewEntryStep(db, today + 1).action, NewEntryStep::Action::CreateEntry);
}

}  // namespace
}  // namespace quorvel
