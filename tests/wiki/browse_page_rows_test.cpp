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
    const PageRow home = ReadPageById(*db, 1).value();
    EXPECT_EQ(home.wikiId, 1);
    EXPECT_EQ(home.wikiWord, "Home");
    EXPECT_EQ(home.content, "Welcome [[Topic Index]]");
    EXPECT_EQ(home.createdBy, "ann");
    EXPECT_EQ(home.createdByDate, 2455578.5);
    EXPECT_EQ(home.updatedBy, "bob");
    EXPECT_EQ(home.updatedByDate, 2455579.5);

    const PageRow box = ReadPageById(*db, 2).value();
    EXPECT_EQ(box.updatedBy, "");
    EXPECT_EQ(box.updatedByDate, 0.0);  // NULL reads as 0.0

    EXPECT_FALSE(ReadPageById(*db, 99).has_value());
    // A page whose text is empty is still a page.
    const std::optional<PageRow> empty = ReadPageById(*db, 6);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->wikiWord, "Empty");
    EXPECT_EQ(empty->content, "");
}

TEST_F(PageRowsTest, ReadsAPageByTitleWithLike)
{
    const PageRow index = ReadPageByWord(*db, "topic index").value();
    EXPECT_EQ(index.wikiId, 4);
    EXPECT_TRUE(index.content.startsWith("* [[Sub A]]\r\n"));
    EXPECT_EQ(ReadPageByWord(*db, QString::fromUtf8("Caf\xc3\xa9"))->wikiId, 5);
    EXPECT_EQ(ReadPageByWord(*db, "what's new")->wikiId, 3);
    EXPECT_FALSE(ReadPageByWord(*db, "Nowhere").has_value());
    // Empty stored text is found like any other page.
    ASSERT_TRUE(ReadPageByWord(*db, "empty").has_value());
    EXPECT_EQ(ReadPageByWord(*db, "empty")->wikiId, 6);
    EXPECT_EQ(ReadPageByWord(*db, "empty")->content, "");
    // "_" is a wildcard: the first row in table order that matches.
    EXPECT_EQ(ReadPageByWord(*db, "Sub_B")->wikiId, 7);
    EXPECT_EQ(ReadPageByWord(*db, "%")->wikiId, 1);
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

// A new title collides with a page that holds it exactly, or with another
// page that a link written with it would show.
TEST_F(PageRowsTest, TellsWhichPageHoldsATitle)
{
    const struct {
        const char* word;
        std::int32_t exceptId;
        std::int32_t holder;
    } cases[] = {
        {"Topic Index", 4, 4},  // a page's own present name
        {"topic index", 4, 0},  // its own name in other letters: free
        {"topic index", 1, 4},  // another page's name in other letters
        {"Sub-B", 1, 0},        // nobody
        {"Sub_B", 7, 7},        // exact, even with a wildcard in it
        {"sub_b", 7, 0},        // matches only page 7 itself
        {"Sub%", 6, 7},         // a link so written leads to the first match
        {"Empty", 1, 6},        // an empty page holds its title too
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageHoldingTitle(*db, QString::fromUtf8(c.word), c.exceptId), c.holder)
            << c.word << " except " << c.exceptId;
}

TEST_F(PageRowsTest, FindsTheFirstPageLinkingToATitle)
{
    EXPECT_EQ(FindParentId(*db, "Topic Index"), "1");
    EXPECT_EQ(FindParentId(*db, "  Topic Index\r\n"), "1");  // trimmed
    EXPECT_EQ(FindParentId(*db, "Sub A"), "4");
    EXPECT_EQ(FindParentId(*db, "sub a"), "4");               // ASCII case ignored
    EXPECT_EQ(FindParentId(*db, "Sub_B"), "4");              // a labelled link counts too
    EXPECT_EQ(FindParentId(*db, "Sub-B"), "0");              // "_" is no wildcard in a link
    EXPECT_EQ(FindParentId(*db, "Home"), "0");
}

}  // namespace
}  // namespace quorvel
