// The link listings built from plain rows: their texts, ids and titles, how
// titles holding markup are written, and how the window's other rules
// (editing, page history, Back and Forward, cancelling a new page) treat
// their pseudo ids.
#include "store/Database.h"
#include "support/ScriptedPrompter.h"
#include "support/WikiFixture.h"
#include "wiki/IndexBuilding.h"
#include "wiki/BrowseEntry.h"
#include "wiki/BrowseHistory.h"
#include "wiki/EditCommands.h"
#include "wiki/HistoryMode.h"
#include "wiki/LinkListings.h"
#include "wiki/PageMode.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(LinkListingText, WhatLinksHereCountsAndListsTheLinkingPages)
{
    const std::vector<LinkingPage> pages = {{4, "Garden"}, {9, "Kitchen"}};
    EXPECT_EQ(WhatLinksHereText("Beans", pages),
              "2 pages link to [[Beans]]:\r\n: [[Garden]]\r\n: [[Kitchen]]\r\n");
    EXPECT_EQ(WhatLinksHereText("Beans", {{4, "Beans"}}),
              "1 page links to [[Beans]]:\r\n: [[Beans]]\r\n");
    EXPECT_EQ(WhatLinksHereText("Beans", {}), "No page links to [[Beans]].\r\n");
}

TEST(LinkListingText, WantedPagesSayHowManyPagesWantEach)
{
    const std::vector<WantedPage> wanted = {{"Compost", 3}, {"Seeds", 1}};
    EXPECT_EQ(WantedPagesText(wanted),
              "2 pages are linked to but not written yet; following a link creates the page:\r\n"
              ": [[Compost]] (wanted by 3 pages)\r\n"
              ": [[Seeds]] (wanted by 1 page)\r\n");
    EXPECT_EQ(WantedPagesText({{"Seeds", 2}}),
              "1 page is linked to but not written yet; following a link creates the page:\r\n"
              ": [[Seeds]] (wanted by 2 pages)\r\n");
    EXPECT_EQ(WantedPagesText({}), "Every link leads to an existing page.\r\n");
}

TEST(LinkListingText, OrphanedPagesListThePagesNothingLinksTo)
{
    EXPECT_EQ(OrphanedPagesText({{5, "Attic"}, {7, "Cellar"}}),
              "2 pages have no link from another page:\r\n: [[Attic]]\r\n: [[Cellar]]\r\n");
    EXPECT_EQ(OrphanedPagesText({{5, "Attic"}}),
              "1 page has no link from another page:\r\n: [[Attic]]\r\n");
    EXPECT_EQ(OrphanedPagesText({}), "Every page is linked from another page.\r\n");
}

// A title that holds markup is written as escaped text, so it cannot turn
// the rest of the listing into something else; a log entry gets the label
// the search results give it.
TEST(LinkListingText, TitlesAreWrittenAsTheSearchResultsWriteThem)
{
    const QString hostile = QStringLiteral("A]] {{{x");
    const QString escaped = WhatLinksHereText(hostile, {{2, hostile}});
    EXPECT_FALSE(escaped.contains("[[A]]")) << escaped.toStdString();
    EXPECT_FALSE(escaped.contains("{{{")) << escaped.toStdString();
    EXPECT_TRUE(escaped.contains("~]~]")) << escaped.toStdString();
    EXPECT_EQ(OrphanedPagesText({{8, "News$_1/2/2026"}}),
              "1 page has no link from another page:\r\n"
              ": [[News$_1/2/2026|What's New for 1/2/2026]]\r\n");
    EXPECT_FALSE(WantedPagesText({{"x|y", 1}}).contains("[[x|y]]"));
}

TEST(LinkListingPage, IdsTitlesAndPanels)
{
    const GeneratedPage here = WhatLinksHereListing(12, "Beans", {});
    EXPECT_EQ(here.wikiId, "-4:12");
    EXPECT_EQ(here.title, "What links here: Beans");
    EXPECT_EQ(here.text, "No page links to [[Beans]].\r\n");
    EXPECT_EQ(here.recordLimit, TBrowseHistory::kListLimit);
    for (const std::optional<QString>& panel : here.panels)
        EXPECT_EQ(panel, QString());

    const GeneratedPage wanted = WantedPagesListing({});
    EXPECT_EQ(wanted.wikiId, "-5");
    EXPECT_EQ(wanted.title, "Wanted pages");
    const GeneratedPage orphaned = OrphanedPagesListing({});
    EXPECT_EQ(orphaned.wikiId, "-6");
    EXPECT_EQ(orphaned.title, "Orphaned pages");
}

TEST(LinkListingIds, OnlyTheListingIdsAreListings)
{
    struct Case {
        const char* id;
        int target;   // the page a "What links here" id names
        bool listing;
    };
    const Case cases[] = {
        {"-4:12", 12, true}, {"-4:1", 1, true}, {"-5", 0, true},  {"-6", 0, true},
        {"-4:", 0, false},   {"-4:0", 0, false}, {"-4:-3", 0, false}, {"-4:x", 0, false},
        {"-4", 0, false},    {"12", 0, false},  {"-1", 0, false}, {"", 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WhatLinksHereTarget(c.id), c.target) << c.id;
        EXPECT_EQ(IsLinkListingId(c.id), c.listing) << c.id;
    }
    EXPECT_EQ(WhatLinksHereId(31), "-4:31");
}

// The listings are generated: they are not edited, have no history, are
// built again by Back and Forward, and a new page started from one returns
// to the listing built again when it is cancelled.
TEST(LinkListingIds, TheWindowsRulesTreatThemAsGeneratedPages)
{
    for (const QString& id : {QStringLiteral("-4:12"), kWantedPagesId, kOrphanedPagesId}) {
        EXPECT_FALSE(CanStartEditing(id)) << id.toStdString();
        EXPECT_EQ(HistoryButtonActionFor(id, false, false), HistoryButtonAction::Ignore)
            << id.toStdString();
        EXPECT_EQ(BrowseEntryActionFor(id), BrowseEntryAction::LinkListingAgain) << id.toStdString();
        const CancelPlan plan = PlanCancel(QString(), QString(), id);
        EXPECT_TRUE(plan.rebuildListing) << id.toStdString();
    }
    EXPECT_EQ(BrowseEntryActionFor("12"), BrowseEntryAction::ShowPageById);
}

TEST(LinkListingPanel, LinkedFromCountOrBlank)
{
    EXPECT_EQ(LinkedFromPanelText(3), "Linked from: 3");
    EXPECT_EQ(LinkedFromPanelText(0), "Linked from: 0");
    EXPECT_EQ(LinkedFromPanelText(std::nullopt), "Linked from:");
}

// --- read from a wiki ---------------------------------------------------------

class LinkListingsFromWiki : public ::testing::Test {
protected:
    LinkListingsFromWiki()
    {
        wiki.add(test::PageSeed("Beans", "[[garden]] [[Compost]] [[Beans]]").withId(40));
        wiki.add(test::PageSeed("Garden", "[[Compost|heap]]").withId(41));
        wiki.add(test::PageSeed("Kitchen", "~[[Garden]] {{{[[Garden]]}}}").withId(42));
    }

    test::WikiFile wiki;
    ScriptedPrompter prompter;
    ScopedPrompter installed{prompter};
};

TEST_F(LinkListingsFromWiki, WhatLinksHereNamesThePageByIdAndCountsEveryRealLink)
{
    Database db(wiki.path());
    BringLinkTableUpToDate(db);
    // Beans's link in other capitals counts; the escaped and preformatted
    // ones in Kitchen do not. A page's link to itself counts.
    const std::optional<GeneratedPage> garden = WhatLinksHerePage(db, "41");
    ASSERT_TRUE(garden);
    EXPECT_EQ(garden->wikiId, "-4:41");
    EXPECT_EQ(garden->text, "1 page links to [[Garden]]:\r\n: [[Beans]]\r\n");
    EXPECT_EQ(CountLinkingPages(db, "41"), 1);
    EXPECT_EQ(CountLinkingPages(db, "40"), 1);
    EXPECT_EQ(CountLinkingPages(db, "42"), 0);
    // The list built again from its own id is the same list.
    const std::optional<GeneratedPage> again = RebuildLinkListing(db, "-4:41");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text, garden->text);

    // Listings, a page being added and a page deleted meanwhile have none.
    for (const char* id : {"-1", "-5", "", "0", "4711", "-4:4711"}) {
        EXPECT_FALSE(WhatLinksHerePage(db, id)) << id;
        EXPECT_EQ(CountLinkingPages(db, id), std::nullopt) << id;
    }
}

// The count beside every page shown answers only from a table that is
// there; a listing builds it.
TEST_F(LinkListingsFromWiki, TheCountNeverBuildsTheTable)
{
    Database db(wiki.path());
    ASSERT_FALSE(LinkTableUsable(db));
    EXPECT_EQ(CountLinkingPages(db, "41"), std::nullopt);
    EXPECT_FALSE(LinkTableUsable(db));
    OrphanedPagesPage(db);
    EXPECT_EQ(CountLinkingPages(db, "41"), 1);
}

// A listing of a wiki whose first build was cancelled builds the table with
// the progress box; cancelled again, nothing is listed and nothing built.
TEST_F(LinkListingsFromWiki, AListingBuildsAMissingTableWithTheProgressBox)
{
    Database db(wiki.path());
    prompter.cancelProgressAfterSteps = 0;
    EXPECT_FALSE(WantedPagesPage(db));
    EXPECT_FALSE(OrphanedPagesPage(db));
    EXPECT_FALSE(WhatLinksHerePage(db, "41"));
    EXPECT_FALSE(LinkTablePresent(db));
    ASSERT_EQ(prompter.progresses.size(), 3u);
    EXPECT_EQ(prompter.progresses[0].caption, kIndexBuildCaption);

    prompter.cancelProgressAfterSteps = -1;
    const std::optional<GeneratedPage> here = WhatLinksHerePage(db, "41");
    ASSERT_TRUE(here);
    EXPECT_EQ(here->text, "1 page links to [[Garden]]:\r\n: [[Beans]]\r\n");
    EXPECT_TRUE(LinkTablePresent(db));
    EXPECT_EQ(prompter.progresses.size(), 4u);
    // Built once: the next listing asks nothing.
    EXPECT_TRUE(OrphanedPagesPage(db));
    EXPECT_EQ(prompter.progresses.size(), 4u);
}

// A read-only file without the table: a listing builds the connection's
// copy under the progress box; cancelled, nothing is listed and the count
// stays blank. The file itself is never written.
TEST_F(LinkListingsFromWiki, AReadOnlyListingBuildsItsCopyWithTheProgressBox)
{
    Database db(wiki.path());
    db.setReadOnly(true);
    db.open();
    prompter.cancelProgressAfterSteps = 0;
    EXPECT_FALSE(WhatLinksHerePage(db, "41"));
    EXPECT_FALSE(WantedPagesPage(db));
    ASSERT_EQ(prompter.progresses.size(), 2u);
    EXPECT_EQ(prompter.progresses[1].caption, kIndexBuildCaption);
    EXPECT_EQ(CountLinkingPages(db, "41"), std::nullopt);

    prompter.cancelProgressAfterSteps = -1;
    const std::optional<GeneratedPage> here = WhatLinksHerePage(db, "41");
    ASSERT_TRUE(here);
    EXPECT_EQ(here->text, "1 page links to [[Garden]]:\r\n: [[Beans]]\r\n");
    EXPECT_EQ(CountLinkingPages(db, "41"), 1);
    EXPECT_TRUE(OrphanedPagesPage(db));
    EXPECT_EQ(prompter.progresses.size(), 3u);  // built once
    EXPECT_FALSE(LinkTablePresent(db));
}

TEST_F(LinkListingsFromWiki, ListsFollowPagesSavedBehindTheProgramsBack)
{
    Database db(wiki.path());
    BringLinkTableUpToDate(db);
    EXPECT_EQ(CountLinkingPages(db, "42"), 0);
    // Another connection links Kitchen from Garden and renames nothing.
    wiki.exec("UPDATE WikiPages SET Content='[[KITCHEN]]' WHERE wiki_id=41");
    EXPECT_EQ(CountLinkingPages(db, "42"), 1);
    EXPECT_EQ(WhatLinksHerePage(db, "-4:42")->text,
              "1 page links to [[Kitchen]]:\r\n: [[Garden]]\r\n");
    // Compost is now wanted by Beans alone.
    EXPECT_TRUE(WantedPagesPage(db)->text.contains(": [[Compost]] (wanted by 1 page)\r\n"));
}

TEST_F(LinkListingsFromWiki, WantedAndOrphanedPages)
{
    Database db(wiki.path());
    const std::optional<GeneratedPage> wanted = WantedPagesPage(db);
    ASSERT_TRUE(wanted);
    EXPECT_EQ(wanted->text,
              "1 page is linked to but not written yet; following a link creates the page:\r\n"
              ": [[Compost]] (wanted by 2 pages)\r\n");
    EXPECT_EQ(RebuildLinkListing(db, kWantedPagesId)->text, wanted->text);
    // Beans links only to itself; Kitchen's links are no links.
    const std::optional<GeneratedPage> orphaned = OrphanedPagesPage(db);
    ASSERT_TRUE(orphaned);
    EXPECT_TRUE(orphaned->text.contains(": [[Beans]]\r\n")) << orphaned->text.toStdString();
    EXPECT_TRUE(orphaned->text.contains(": [[Kitchen]]\r\n"));
    EXPECT_FALSE(orphaned->text.contains("[[Garden]]"));
    EXPECT_EQ(RebuildLinkListing(db, kOrphanedPagesId)->text, orphaned->text);
    EXPECT_FALSE(RebuildLinkListing(db, "-1"));
}

}  // namespace
}  // namespace quorvel
