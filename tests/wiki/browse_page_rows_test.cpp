// The page-row statements against a small wiki file.
#include "store/Database.h"
#include "wiki/PageRows.h"

#include "support/WikiFixture.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

class PageRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using test::PageSeed;
        const auto ann = [](std::int32_t id, const char* title, const QString& text) {
            return PageSeed(QString::fromUtf8(title), text).withId(id).created("ann", 2455578.5);
        };
        wiki.add(ann(1, "Home", "Welcome [[Topic Index]]").updated("bob", 2455579.5));
        wiki.add(ann(2, "Sandbox", "Box"));
        wiki.add(ann(3, "What's New", "\n"));
        wiki.add(ann(4, "Topic Index", "* [[Sub A]]\r\n* [[Sub_B|label]]"));
        wiki.add(ann(5, "Caf\xc3\xa9", QString::fromUtf8("Caf\xc3\xa9 text [[Topic Index]]")));
        wiki.add(ann(6, "Empty", ""));
        wiki.add(ann(7, "Sub_B", "x"));
        db = std::make_unique<Database>(wiki.path());
    }

    test::WikiFile wiki;
    std::unique_ptr<Database> db;
};

TEST_F(PageRowsTest, ReadsAPageById)
{
    const PageRow home = ReadPageById(*db, 1);
    EXPECT_EQ(home.wikiId, 1);
    EXPECT_EQ(home.wikiWord, "Home");
    EXPECT_EQ(home.content, "Welcome [[Topic Index]]");
    EXPECT_EQ(home.createdBy, "ann");
    EXPECT_EQ(home.createdByDate, 2455578.5);
    EXPECT_EQ(home.updatedBy, "bob");
    EXPECT_EQ(home.updatedByDate, 2455579.5);

    const PageRow box = ReadPageById(*db, 2);
    EXPECT_EQ(box.updatedBy, "");
    EXPECT_EQ(box.updatedByDate, 0.0);  // NULL reads as 0.0

    const PageRow none = ReadPageById(*db, 99);
    EXPECT_TRUE(none.content.isEmpty());
    EXPECT_TRUE(none.wikiWord.isEmpty());
}

TEST_F(PageRowsTest, ReadsAPageByTitleWithLike)
{
    const PageRow index = ReadPageByWord(*db, "topic index");
    EXPECT_EQ(index.wikiId, 4);
    EXPECT_TRUE(index.content.startsWith("* [[Sub A]]\r\n"));
    EXPECT_EQ(ReadPageByWord(*db, QString::fromUtf8("Caf\xc3\xa9")).wikiId, 5);
    EXPECT_EQ(ReadPageByWord(*db, "what's new").wikiId, 3);
    EXPECT_EQ(ReadPageByWord(*db, "Nowhere").wikiId, 0);
    EXPECT_TRUE(ReadPageByWord(*db, "Nowhere").content.isEmpty());
    // Empty stored text reads like a missing page.
    EXPECT_TRUE(ReadPageByWord(*db, "Empty").content.isEmpty());
    // "_" is a wildcard: the first row in table order that matches.
    EXPECT_EQ(ReadPageByWord(*db, "Sub_B").wikiId, 7);
    EXPECT_EQ(ReadPageByWord(*db, "%").wikiId, 1);
}

TEST_F(PageRowsTest, ReadsTextTitleAndId)
{
    EXPECT_EQ(ReadPageContent(*db, 2), "Box");
    EXPECT_EQ(ReadPageContent(*db, 99), "");
    EXPECT_EQ(ReadPageTitle(*db, 3), "What's New");
    EXPECT_EQ(ReadPageTitle(*db, 99), "");
    EXPECT_EQ(ReadWikiId(*db, "Topic Index", true), 4);
    EXPECT_EQ(ReadWikiId(*db, "topic index", true), 0);
    EXPECT_EQ(ReadWikiId(*db, "topic index", false), 4);
    EXPECT_EQ(ReadWikiId(*db, "Nowhere", false), 0);
}

TEST_F(PageRowsTest, FindsTheFirstPageLinkingToATitle)
{
    EXPECT_EQ(FindParentId(*db, "Topic Index"), "1");
    EXPECT_EQ(FindParentId(*db, "  Topic Index\r\n"), "1");  // trimmed
    EXPECT_EQ(FindParentId(*db, "Sub A"), "4");
    EXPECT_EQ(FindParentId(*db, "sub a"), "4");               // ASCII case ignored
    EXPECT_EQ(FindParentId(*db, "Sub_B"), "0");              // only "[[title]]" counts
    EXPECT_EQ(FindParentId(*db, "Home"), "0");
}

}  // namespace
}  // namespace quorvel
