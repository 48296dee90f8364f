// Links to pages that do not exist: which links the viewer draws as leading
// to a missing page, checked against what following the link finds.
#include "store/Database.h"
#include "support/WikiFixture.h"
#include "wiki/GeneratedPage.h"
#include "wiki/LinkListings.h"
#include "wiki/MissingPages.h"
#include "wiki/PageHistoryRows.h"
#include "wiki/PageRows.h"
#include "wiki/PageSnapshot.h"

#include <QFile>
#include <gtest/gtest.h>

#include <iterator>
#include <thread>
#include <vector>

namespace quorvel {
namespace {

using test::PageSeed;

class MissingPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* title : {"Home", "Topic Index", "Ωμέγα", "a%b", "Report"})
            wiki.add(PageSeed(QString::fromUtf8(title), QStringLiteral("text")));
        db = std::make_unique<Database>(wiki.path());
    }

    bool missing(const char* target, const PageSnapshot& shown)
    {
        return LinkLeadsToMissingPage(*db, shown, QString::fromUtf8(target));
    }
    // Links followed from an ordinary page.
    bool missing(const char* target)
    {
        PageSnapshot home;
        home.wikiId = QStringLiteral("1");
        home.title = QStringLiteral("Home");
        return missing(target, home);
    }

    test::WikiFile wiki;
    std::unique_ptr<Database> db;
};

TEST_F(MissingPagesTest, AWikiWordIsMissingExactlyWhenFollowingItFindsNoPage)
{
    // Following a link reads the page by its title; the check must agree
    // with that lookup for every form a link may take.
    const char* targets[] = {
        "Home",   "home",      "HOME",        "Topic Index", "topic index", "Topic",
        "Ωμέγα",  "ωμέγα",     "ΩΜΈΓΑ",      "Ωμέγ",        "a%b",         "a_b",
        "Nowhere", "Home Page", "Topic Index2", "日本語",
    };
    for (const char* target : targets) {
        const bool found = ReadPageByWord(*db, QString::fromUtf8(target)).has_value();
        EXPECT_EQ(missing(target), !found) << target;
    }
    EXPECT_TRUE(missing("Nowhere"));  // the table above holds a missing one
    EXPECT_FALSE(missing("topic index"));
}

TEST_F(MissingPagesTest, OnlyWikiWordsCanBeMissing)
{
    const char* neverMissing[] = {
        "http://example.org/x",  // web addresses
        "www.nowhere.test",
        "welcome.company",       // contains ".com"
        "Manual.PDF",            // documents
        "notes.txt",
        "#Section",              // in-page anchors
        "",
        "What's New",            // the generated log
    };
    for (const char* target : neverMissing)
        EXPECT_FALSE(missing(target)) << target;
    EXPECT_TRUE(missing("HTTP-guide"));  // a WikiWord by the case-sensitive rule
}

TEST_F(MissingPagesTest, AWrappedTargetIsCheckedAsTheClickReadsIt)
{
    EXPECT_FALSE(missing("Topic\n    Index"));
    EXPECT_TRUE(missing("No\r\n    Such Page"));
}

TEST_F(MissingPagesTest, RowsOfAHistoryListNameVersionsNotPages)
{
    const std::int32_t report = 5;
    const std::int32_t row = wiki.add(test::HistorySeed(report, QStringLiteral("Report"),
                                                        QStringLiteral("[[Old Link]]")));
    const std::optional<GeneratedPage> list = ShowWikiPagesHx(*db, QString::number(report),
                                                              QStringLiteral("Report"));
    ASSERT_TRUE(list);
    PageSnapshot shown;
    shown.wikiId = list->wikiId;
    shown.title = list->title;
    shown.text = list->text;
    EXPECT_FALSE(missing(QString::number(row).toUtf8().constData(), shown));
    // A number that is no row of the list is a WikiWord like any other.
    EXPECT_TRUE(missing("987654", shown));
}

TEST_F(MissingPagesTest, ListsReadFromThePageTableAreNotLookedUpAgain)
{
    // What links here and Orphaned pages name pages that exist; Wanted pages
    // names missing ones, so its links are looked up as any page's are.
    PageSnapshot shown;
    for (const QString& id : {kWhatLinksHerePrefix + QStringLiteral("1"), kOrphanedPagesId}) {
        shown.wikiId = id;
        EXPECT_FALSE(missing("Nowhere", shown)) << id.toStdString();
    }
    shown.wikiId = kWantedPagesId;
    EXPECT_TRUE(missing("Nowhere", shown));
    EXPECT_FALSE(missing("Home", shown));
}

TEST_F(MissingPagesTest, ACheckOnItsOwnConnectionAnswersAsTheWindowsOnAnotherThread)
{
    // The check a long page's import runs behind the first screen.
    PageSnapshot home;
    home.wikiId = QStringLiteral("1");
    home.title = QStringLiteral("Home");
    const char* targets[] = {"Home", "topic index", "ωμέγα", "a_b", "Nowhere", "http://example.org/x",
                             "What's New", "Topic\n    Index", "No\r\n    Such Page", "#Section"};
    std::vector<bool> behind;
    std::thread reader([&] {
        OwnConnectionLinkCheck check(wiki.path(), home);
        for (const char* target : targets)
            behind.push_back(check.LeadsToMissingPage(QString::fromUtf8(target)));
    });
    reader.join();
    ASSERT_EQ(behind.size(), std::size(targets));
    for (std::size_t i = 0; i < std::size(targets); ++i)
        EXPECT_EQ(behind[i], missing(targets[i], home)) << targets[i];
    EXPECT_TRUE(behind[4]);  // "Nowhere"
}

TEST_F(MissingPagesTest, ACheckWhoseFileCannotBeOpenedCallsNoLinkMissing)
{
    OwnConnectionLinkCheck check(wiki.path() + QStringLiteral(".gone"), PageSnapshot{});
    EXPECT_FALSE(check.LeadsToMissingPage(QStringLiteral("Nowhere")));
    EXPECT_FALSE(QFile::exists(wiki.path() + QStringLiteral(".gone")));  // nothing created
}

TEST(MissingPageLinkHintTest, SaysFollowingTheLinkCreatesThePage)
{
    EXPECT_EQ(MissingPageLinkHint(QStringLiteral("New\n  Idea")),
              QStringLiteral("\"New Idea\" does not exist yet: follow the link to create the page."));
}

}  // namespace
}  // namespace quorvel
