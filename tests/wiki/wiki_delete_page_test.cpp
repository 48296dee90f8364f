// Deleting a page with its history, what is shown afterwards, and asking
// for the page to go to.
#include "PageManagementTestSupport.h"
#include "support/ScriptedPrompter.h"
#include "store/Database.h"
#include "wiki/BrowseHistory.h"
#include "wiki/DeletePage.h"
#include "wiki/GoToPage.h"
#include "wiki/messages/PageManagementMessages.h"

#include <memory>
#include <string>

namespace quorvel {
namespace {

// Every test starts from the same wiki: the special pages, page 10 "Doomed" with five history
// rows, and page 11 "Kept", which links to Doomed and has one history row of its own.
class DeletePageTest : public ::testing::Test {
protected:
    // The row counts the tests expect come from here: five page rows (ids 1, 2 and 3, then 10 and
    // 11) and six history rows (five for Doomed, one for Kept).
    void SetUp() override
    {
        test::AddSpecialPages(wiki);
        page = wiki.add(test::PageSeed("Doomed", "text [[Sandbox]]").withId(10));
        for (int version = 1; version <= 5; ++version)
            wiki.add(test::HistorySeed(page, "Doomed", QStringLiteral("version %1").arg(version)));
        const std::int32_t kept = wiki.add(test::PageSeed("Kept", "[[Doomed]]").withId(11));
        wiki.add(test::HistorySeed(kept, "Kept", "old"));
        db = std::make_unique<Database>(wiki.path());
    }

    // An empty answer queues nothing, which the tests use for a box closed or escaped without a
    // button. The prompter is installed only for the duration of the one call.
    DeleteOutcome deleteShown(const QString& idText, const QString& title,
                              std::optional<MessageButton> answer = std::nullopt)
    {
        if (answer)
            prompter.messageAnswers.push_back(*answer);
        ScopedPrompter scope(prompter);
        return DeleteShownPage(*db, idText, title);
    }

    // Both counters read the file through the wiki helper, so they see only what the delete
    // committed to the file.
    int pageRows() { return wiki.count("SELECT count(*) FROM WikiPages"); }
    int historyRows() { return wiki.count("SELECT count(*) FROM WikiPagesHx"); }

    test::WikiFile wiki;
    std::int32_t page = 0;
    std::unique_ptr<Database> db;
    ScriptedPrompter prompter;
};

// Each special id is refused with the protection message and nothing else, even though a Yes
// answer is queued.
TEST_F(DeletePageTest, SpecialPagesAreProtectedWithoutConfirmation)
{
    for (const char* id : {"1", "2", "3"}) {
        prompter.messages.clear();
        EXPECT_EQ(deleteShown(id, "Home", MessageButton::Yes), DeleteOutcome::Protected) << id;
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0], DeleteProtectedMessage("Home"));
        // A protected page never asks, so its queued Yes is never used; it is cleared so answers
        // do not pile up for the next id.
        prompter.messageAnswers.clear();
    }
    EXPECT_EQ(pageRows(), 5);
}

// Both No and an unanswered box give Cancelled. The one message each time is the confirmation,
// which counts Kept's single link.
TEST_F(DeletePageTest, AnythingButYesKeepsThePage)
{
    // No, and the box closed or escaped (its cancel button, No).
    for (std::optional<MessageButton> answer : {std::optional(MessageButton::No), std::optional<MessageButton>()}) {
        prompter.messages.clear();
        EXPECT_EQ(deleteShown("10", "Doomed", answer), DeleteOutcome::Cancelled);
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0], DeleteConfirmation("Doomed", 1));
    }
    EXPECT_EQ(pageRows(), 5);
    EXPECT_EQ(historyRows(), 6);
}

// The added pages stay in place across cases. The labelled lower-case link therefore raises the
// count from 1 to 2, and the no-wiki link added next leaves it at 2.
TEST_F(DeletePageTest, TheConfirmationSaysHowManyOtherPagesLinkToThePage)
{
    const struct {
        const char* extraLinks;  // text of added pages, "" for none
        int linking;
        const char* lastLine;
    } cases[] = {
        {"", 1, "1 page links to it; that link will lead to a missing page."},
        // Other capitals and labels count; no-wiki text and the page's own
        // link do not.
        {"[[doomed|the doomed page]]", 2, "2 pages link to it; their links will lead to a missing page."},
        {"{{{[[Doomed]]}}}", 2, "2 pages link to it; their links will lead to a missing page."},
    };
    // Doomed is given a link to itself, so the count shows that a page's own link is left out.
    wiki.exec("UPDATE WikiPages SET Content='[[Doomed]] myself' WHERE wiki_id=10");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extraLinks);
        // An empty text adds no page, so the first case counts only Kept's link.
        if (*c.extraLinks)
            wiki.add(test::PageSeed("Linker", c.extraLinks));
        prompter.messages.clear();
        EXPECT_EQ(deleteShown("10", "Doomed", MessageButton::No), DeleteOutcome::Cancelled);
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0], DeleteConfirmation("Doomed", c.linking));
        EXPECT_EQ(prompter.messages[0].text,
                  QStringLiteral("Are you sure you wish to delete the page:\r\n   \"Doomed\"?\r\n\r\n") +
                      c.lastLine);
    }
    // No page links to Kept: the question as it always was.
    prompter.messages.clear();
    // Kept is deleted by no one here; No keeps it. The question has no count line because nothing
    // links to it.
    deleteShown("11", "Kept", MessageButton::No);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Are you sure you wish to delete the page:\r\n   \"Kept\"?");
}

// The count needs the link table, which a wiki whose first build was
// cancelled lacks: it is built under the progress box; cancelled, the
// question is asked without the count and the answer still holds.
TEST_F(DeletePageTest, CancellingTheLinkTableBuildLeavesTheCountOut)
{
    // With zero steps allowed, the link table build is cancelled at once. The delete still goes
    // ahead on the Yes, and afterwards the WikiLinks table is still absent.
    prompter.cancelProgressAfterSteps = 0;
    EXPECT_EQ(deleteShown("10", "Doomed", MessageButton::Yes), DeleteOutcome::Deleted);
    ASSERT_EQ(prompter.progresses.size(), 1u);
    EXPECT_EQ(prompter.progresses[0].caption, "Preparing the wiki");
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Are you sure you wish to delete the page:\r\n   \"Doomed\"?");
    EXPECT_EQ(pageRows(), 4);
    EXPECT_EQ(wiki.count("SELECT count(*) FROM sqlite_master WHERE name='WikiLinks'"), 0);
}

TEST_F(DeletePageTest, YesDeletesThePageWithAllItsVersionsAndNothingElse)
{
    // Only page 10's rows go: pages go from 5 to 4, and history from 6 to 1, leaving Kept's one
    // row.
    EXPECT_EQ(deleteShown("10", "Doomed", MessageButton::Yes), DeleteOutcome::Deleted);
    EXPECT_EQ(prompter.messages.size(), 1u);  // the confirmation only
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiPages WHERE wiki_id=10"), 0);
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiPagesHx WHERE wiki_id=10"), 0);
    EXPECT_EQ(pageRows(), 4);
    EXPECT_EQ(historyRows(), 1);
    // Links to it elsewhere stay.
    EXPECT_EQ(wiki.scalar("SELECT Content FROM WikiPages WHERE wiki_id=11"), "[[Doomed]]");
}

TEST_F(DeletePageTest, OnAListingNothingIsDeleted)
{
    // A listing id of -1 reports Deleted, yet both row counts stay as they were.
    EXPECT_EQ(deleteShown("-1", "Search Results", MessageButton::Yes), DeleteOutcome::Deleted);
    EXPECT_EQ(pageRows(), 5);
    EXPECT_EQ(historyRows(), 6);
}

TEST_F(DeletePageTest, ALockedDatabaseDeletesNothingAndIsReported)
{
    // The lock is held until release, which comes after the call so that the counts below can read
    // the file. Message 0 is the confirmation and message 1 is the error.
    test::WriteLockHolder other(wiki.path());
    EXPECT_EQ(deleteShown("10", "Doomed", MessageButton::Yes), DeleteOutcome::Failed);
    other.release();
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[1].caption, "Delete Error");
    EXPECT_EQ(prompter.messages[1].text,
              "Unable to delete the page:\r\n   \"Doomed\"\r\n\r\n"
              "The database is locked by another program.\r\n\r\n"
              "SQLite Error 5 - database is locked");
    EXPECT_EQ(pageRows(), 5);
    EXPECT_EQ(historyRows(), 6);
}

TEST_F(DeletePageTest, AFailingHistoryDeleteKeepsThePageRowToo)
{
    // The trigger makes every delete from WikiPagesHx abort. The page row surviving shows that the
    // page delete does not outlast a failed history delete.
    wiki.exec("CREATE TRIGGER refuse BEFORE DELETE ON WikiPagesHx "
              "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END;");
    EXPECT_FALSE(DeleteWikiPage(*db, "10"));
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiPages WHERE wiki_id=10"), 1);
    EXPECT_EQ(historyRows(), 6);
}

// Slots count from 1. For example, in {"5","10","10"} both visits to 10 are stepped back past to
// reach 5 in slot 1. With no earlier page, Home ("1") is shown.
TEST(PageAfterDelete, GoesBackPastTheDeletedPageOrHome)
{
    const struct {
        std::vector<const char*> visits;  // slot 1 first; the last is in view
        const char* shown;
        int indexAfter;
    } cases[] = {
        {{"1", "5", "10"}, "5", 2},
        {{"1", "-1", "10"}, "-1", 2},
        {{"5", "10", "10"}, "5", 1},  // visited twice in a row
        {{"10"}, "1", 1},             // nothing earlier: Home
        {{"10", "10"}, "1", 1},
    };
    // Start fills slot 1 and each Record adds the next visit, so the last visit is the page in
    // view.
    for (const auto& c : cases) {
        TBrowseHistory history;
        history.Start(QString::fromLatin1(c.visits[0]));
        for (size_t i = 1; i < c.visits.size(); ++i)
            history.Record(QString::fromLatin1(c.visits[i]));
        EXPECT_EQ(PageAfterDelete(history, "10"), QString::fromLatin1(c.shown)) << c.visits.size();
        EXPECT_EQ(history.HistoryIndex(), c.indexAfter);
    }
}

// Cancel, an empty answer and a whitespace-only answer all give nullopt. Otherwise the answer is
// trimmed of spaces, tabs and CR/LF, and it is not escaped.
TEST(GoToPage, AsksForANameAndReturnsItTrimmed)
{
    const struct {
        std::optional<QString> answer;  // nothing: cancelled
        std::optional<QString> result;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral(" \t "), std::nullopt},
        {QStringLiteral("sandbox"), QStringLiteral("sandbox")},
        {QStringLiteral("  What's New\r\n"), QStringLiteral("What's New")},
        {QStringLiteral("Sub_%"), QStringLiteral("Sub_%")},  // wildcards stay for the lookup
    };
    // A fresh prompter per case means each case sees exactly one input box. That box starts empty,
    // allows 100 characters, and shows no message box.
    for (const auto& c : cases) {
        ScriptedPrompter prompter;
        prompter.inputAnswers.push_back(c.answer);
        ScopedPrompter scope(prompter);
        EXPECT_EQ(AskGoToWord(), c.result);
        ASSERT_EQ(prompter.inputs.size(), 1u);
        EXPECT_EQ(prompter.inputs[0].caption, "GoTo WikiWord");
        EXPECT_EQ(prompter.inputs[0].prompt, "Enter page name (WikiWord)");
        EXPECT_EQ(prompter.inputs[0].value, "");
        EXPECT_EQ(prompter.inputs[0].maxLength, 100);
        EXPECT_TRUE(prompter.messages.empty());
    }
}

}  // namespace
}  // namespace quorvel
