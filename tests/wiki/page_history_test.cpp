// The page-history list, one earlier version, and the rules of the mode.
#include "store/Database.h"
#include "store/Dates.h"
#include "support/WikiFixture.h"
#include "wiki/BrowseHistory.h"
#include "markup/MarkupEngine.h"
#include "wiki/HistoryMode.h"
#include "wiki/MarkupConversion.h"
#include "wiki/PageHistoryRows.h"
#include "wiki/PageRows.h"

#include <gtest/gtest.h>

using namespace quorvel::markup;

namespace quorvel {
namespace {

using test::HistorySeed;
using test::PageSeed;
using test::WikiFile;

// Formats a Julian day number through the same date helpers the listing uses, so the expected text
// follows whatever ShortDateText gives; the .5 days used below fall at midnight.
QString Day(double julian)
{
    return ShortDateText(JulianToDate(julian));
}

// Each test starts from a wiki holding one current page, "Topic"; its id lands in pageId, and
// every history row added through AddVersion is tied to that id.
class PageHistoryTest : public ::testing::Test {
protected:
    // SetUp runs before each test body, so pageId is valid before any AddVersion call.
    void SetUp() override { pageId = wiki.add(PageSeed("Topic", "current text")); }

    // Returns the new history row's id, which the list shows as the link text of that row.
    std::int32_t AddVersion(const QString& text, const QString& by, double day)
    {
        return wiki.add(HistorySeed(pageId, "Topic", text).on(by, day));
    }

    WikiFile wiki;
    std::int32_t pageId = 0;
};

TEST_F(PageHistoryTest, ListsTheRowsNewestFirstAsATable)
{
    const auto a = AddVersion("v1", "  ann ", 2455578.5);
    const auto b = AddVersion("v2", "bob", 2455590.5);
    wiki.add(HistorySeed(pageId + 1, "Other", "not this page"));
    Database db(wiki.path());
    const auto page = ShowWikiPagesHx(db, QString::number(pageId), "Topic");
    ASSERT_TRUE(page);
    // The row added for pageId + 1 is left out, the later day comes first, and the stored "  ann "
    // is trimmed to "ann" in its cell.
    EXPECT_EQ(page->text,
              "Click on **Page ID** to view a previous version.\r\n"
              "|=Page ID |=Updated by |=Date \r\n"
              "| [[" + QString::number(b) + "]] | bob | " + Day(2455590.5) + "\r\n"
              "| [[" + QString::number(a) + "]] | ann | " + Day(2455578.5) + "\r\n");
    // "-2" is the pseudo id of the history list; the mode's button treats a page with this id as
    // LeaveMode.
    EXPECT_EQ(page->wikiId, "-2");
    EXPECT_EQ(page->title, "Edit history: Topic");
    // Panels 0 and 1 hold no value, while panels 2 and 3 hold empty text; the checks tell the two
    // states apart.
    EXPECT_FALSE(page->panels[0]);
    EXPECT_FALSE(page->panels[1]);
    EXPECT_EQ(page->panels[2], QString());
    EXPECT_EQ(page->panels[3], QString());
    // The list may be recorded as a browse step, unlike a single version, whose limit is 0.
    EXPECT_EQ(page->recordLimit, TBrowseHistory::kSlotCount);
}

TEST_F(PageHistoryTest, TheListIsATableOfThreeColumnsWithoutEmptyCells)
{
    AddVersion("v1", "ann", 2455578.5);
    AddVersion("v2", "bob", 2455590.5);
    Database db(wiki.path());
    const auto page = ShowWikiPagesHx(db, QString::number(pageId), "Topic");
    ASSERT_TRUE(page);
    QByteArray html;
    // One header row and two data rows give 3 rows, 3 header cells and 6 data cells; a stray
    // trailing bar would show up as an empty td.
    ASSERT_EQ(ConvertMarkup(page->text.toUtf8(), HtmlOutputFormat(), html), MarkupOk);
    const QString shown = QString::fromUtf8(html);
    EXPECT_EQ(shown.count(QStringLiteral("<tr>")), 3);
    EXPECT_EQ(shown.count(QStringLiteral("<th>")), 3);
    EXPECT_EQ(shown.count(QStringLiteral("<td>")), 6);
    EXPECT_FALSE(shown.contains(QStringLiteral("<td></td>"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("<th>Updated by</th>")));
    EXPECT_TRUE(shown.contains(QStringLiteral("<td>bob</td>")));
}

// i / 3 uses integer division, so ids 1000 to 941 fall three to a day over twenty days, with lower
// ids on earlier days.
TEST_F(PageHistoryTest, SixtyRowsGiveTheFiftyNewestLaterSavesOfOneDayFirst)
{
    // Saved three at a time on each of twenty days; inserted out of order so
    // table order is not the answer.
    for (int i = 0; i < 60; ++i)
        wiki.add(HistorySeed(pageId, "Topic", "v").withId(1000 - i).on("u", 2455600.5 - i / 3));
    Database db(wiki.path());
    const std::vector<HistoryRow> rows = ReadHistoryRows(db, pageId);
    // Only the fifty newest of the sixty are read.
    ASSERT_EQ(rows.size(), 50u);
    // Day 0 holds ids 1000, 999, 998: the highest id is the later save.
    EXPECT_EQ(rows[0].id, 1000);
    EXPECT_EQ(rows[1].id, 999);
    EXPECT_EQ(rows[2].id, 998);
    // Here higher ids also have later days, so the fifty newest are ids 1000 down to 951.
    EXPECT_EQ(rows[49].id, 951);
    // The order rule: dates never rise down the list, and rows of one day have strictly falling
    // ids.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_GE(rows[i - 1].updatedByDate, rows[i].updatedByDate);
        if (rows[i - 1].updatedByDate == rows[i].updatedByDate) {
            EXPECT_GT(rows[i - 1].id, rows[i].id);
        }
    }
}

// Both rows share one day, so only the id decides the order: 20 comes before 10, whatever the
// insertion order.
TEST_F(PageHistoryTest, SameDaySavesInsertedInAnyOrderListNewestFirst)
{
    const auto later = wiki.add(HistorySeed(pageId, "Topic", "second").withId(20).on("u", 2455600.5));
    const auto earlier = wiki.add(HistorySeed(pageId, "Topic", "first").withId(10).on("u", 2455600.5));
    Database db(wiki.path());
    const auto rows = ReadHistoryRows(db, pageId);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, later);
    EXPECT_EQ(rows[1].id, earlier);
}

TEST_F(PageHistoryTest, NoRowsOrADatabaseErrorGiveNothing)
{
    Database db(wiki.path());
    // No history rows yet, so there is no list to show.
    EXPECT_FALSE(ShowWikiPagesHx(db, QString::number(pageId), "Topic"));
    AddVersion("v1", "ann", 2455578.5);
    // With db closed, the table is dropped through the fixture, so the next call meets a file
    // without WikiPagesHx and must return nothing rather than fail.
    db.close();
    wiki.exec("DROP TABLE WikiPagesHx");
    EXPECT_FALSE(ShowWikiPagesHx(db, QString::number(pageId), "Topic"));
}

TEST_F(PageHistoryTest, ShowsOneVersionWithItsDayAndUser)
{
    // Bare "\n" and bare "\r" both come out as "\r\n" in the shown text.
    const auto id = AddVersion("old\nlines\rhere", "  ann ", 2455578.5);
    Database db(wiki.path());
    const auto page = RetrieveHxByID(db, QString::number(id), "Edit history: Topic");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->text, "old\r\nlines\r\nhere");
    // The "Edit history: " prefix of the passed list title is dropped, and the version's day is
    // added.
    EXPECT_EQ(page->title, "Topic (as appeared on " + Day(2455578.5) + ")");
    EXPECT_EQ(page->wikiId, "-2");
    EXPECT_FALSE(page->panels[0]);
    EXPECT_FALSE(page->panels[1]);
    EXPECT_EQ(page->panels[2], "Updated: " + Day(2455578.5));
    EXPECT_EQ(page->panels[3], "by:   ann ");  // as stored, not trimmed
    EXPECT_EQ(page->recordLimit, 0);
}

// A version with empty text counts as missing, just like an unknown id or a non-numeric one.
TEST_F(PageHistoryTest, MissingEmptyOrNonNumericVersionsShowNothing)
{
    const auto empty = AddVersion("", "ann", 2455578.5);
    Database db(wiki.path());
    EXPECT_FALSE(RetrieveHxByID(db, QString::number(empty), "Edit history: Topic"));
    EXPECT_FALSE(RetrieveHxByID(db, "4711", "Edit history: Topic"));
    EXPECT_FALSE(RetrieveHxByID(db, "Topic", "Edit history: Topic"));
}

TEST(HistoryMode, TheButtonActsByPageAndState)
{
    using A = HistoryButtonAction;
    struct Case {
        const char* id;
        bool editing;
        bool mode;
        A action;
    };
    // Only "-2" while in the mode leaves it. Editing saves for any id except "3"; outside editing,
    // "-1", "-3", "2" and "3" are ignored and other ids enter the mode.
    const Case cases[] = {
        {"-1", false, false, A::Ignore}, {"-3", false, false, A::Ignore},
        {"3", false, false, A::Ignore},  {"3", true, false, A::Ignore},
        {"2", false, false, A::Ignore},  {"2", true, false, A::SaveEdits},
        {"", true, false, A::SaveEdits}, {"7", true, false, A::SaveEdits},
        {"-2", false, true, A::LeaveMode}, {"7", false, false, A::EnterMode},
        {"1", false, false, A::EnterMode},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HistoryButtonActionFor(c.id, c.editing, c.mode), c.action) << c.id;
    // An empty page id becomes "0".
    EXPECT_EQ(HistoryPageId(""), "0");
}

TEST(HistoryMode, ToggleDisablesOnEntryAndEnablesOnLeaving)
{
    // The argument is the current state: false means the mode is being entered, so the other
    // controls are disabled and the button changes picture and hint.
    const HistoryModeControls entering = ToggleHistoryMode(false);
    EXPECT_FALSE(entering.controlsEnabled);
    EXPECT_EQ(entering.buttonPicture, 9);
    EXPECT_EQ(entering.buttonHint, "Exit page history");
    const HistoryModeControls leaving = ToggleHistoryMode(true);
    EXPECT_TRUE(leaving.controlsEnabled);
    EXPECT_EQ(leaving.buttonPicture, 7);
    EXPECT_EQ(leaving.buttonHint, "Show page history");
}

TEST_F(PageHistoryTest, OnlyRowLinksOfTheListOpenVersions)
{
    const auto listed = AddVersion("See [[Other Page]] and [[12]]", "ann", 2455578.5);
    Database db(wiki.path());
    const auto list = ShowWikiPagesHx(db, QString::number(pageId), "Topic");
    ASSERT_TRUE(list);
    const QString id = QString::number(listed);
    // The list's own row link opens that version; "12" appears only inside the version's text, not
    // as a row, so it leaves the mode.
    EXPECT_EQ(HistoryLinkActionFor(id, list->title, list->text), HistoryLinkAction::ShowVersion);
    EXPECT_EQ(HistoryLinkActionFor("12", list->title, list->text),
              HistoryLinkAction::LeaveModeAndFollow);

    const auto version = RetrieveHxByID(db, id, list->title);
    ASSERT_TRUE(version);
    // Inside a shown version neither a WikiWord nor a number opens a row.
    for (const QString& target : {QStringLiteral("Other Page"), QStringLiteral("12"), id})
        EXPECT_EQ(HistoryLinkActionFor(target, version->title, version->text),
                  HistoryLinkAction::LeaveModeAndFollow)
            << target.toStdString();

    // A version whose text is a copied list, shown under a title that does
    // not read "Edit history: ", still follows its links as pages.
    EXPECT_EQ(HistoryLinkActionFor(id, "Topic (as appeared on x)", list->text),
              HistoryLinkAction::LeaveModeAndFollow);
}

TEST_F(PageHistoryTest, LeavingFromAVersionStepsBackToThePageAsItIsNow)
{
    const auto version = AddVersion("old text", "ann", 2455578.5);
    Database db(wiki.path());
    TBrowseHistory h;
    h.Start("1");
    h.Record(QString::number(pageId));
    const auto list = ShowWikiPagesHx(db, QString::number(pageId), "Topic");
    ASSERT_TRUE(list);
    // The list is recorded as a step; the version shown next is not.
    h.RecordUnlessInView(list->wikiId, list->recordLimit);
    const auto shown = RetrieveHxByID(db, QString::number(version), list->title);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->recordLimit, 0);  // a version is no browse step

    ASSERT_EQ(HistoryButtonActionFor(shown->wikiId, false, true), HistoryButtonAction::LeaveMode);
    // Since the version was never recorded, the current entry is still the list, and one step back
    // reaches the page itself, whose current text is read, not the old one.
    const QString back = h.StepBack();
    EXPECT_EQ(back, QString::number(pageId));
    EXPECT_EQ(ReadPageById(db, back.toInt())->content, "current text");
}

TEST(HistoryMode, LeavingThroughALinkStepsOverTheListEntryOnly)
{
    TBrowseHistory h;
    h.Start("1");
    h.Record("7");
    h.RecordUnlessInView("-2", TBrowseHistory::kSlotCount);
    // The list entry at index 3 is dropped by moving the index back to 2, so the next Record
    // overwrites slot 3 with "9".
    DropHistoryListEntry(h);
    EXPECT_EQ(h.HistoryIndex(), 2);
    h.Record("9");
    EXPECT_EQ(h.Slot(3), "9");
    // Not recorded (history full, say): nothing is stepped over.
    DropHistoryListEntry(h);
    EXPECT_EQ(h.HistoryIndex(), 3);
}

}  // namespace
}  // namespace quorvel
