// Renaming a page: the command's refusals and questions, the link rewrite in
// every page, and a rename that fails half way leaving everything as it was.
#include "PageManagementTestSupport.h"
#include "support/ScriptedPrompter.h"
#include "store/Database.h"
#include "wiki/LinkTable.h"
#include "wiki/RenamePage.h"
#include "wiki/messages/PageManagementMessages.h"

#include <memory>
#include <string>

namespace quorvel {
namespace {

class RenamePageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::AddSpecialPages(wiki);
        page = wiki.add(test::PageSeed("Old Page", "I am [[Old Page]]."));
        db = std::make_unique<Database>(wiki.path());
    }

    QString pageText(std::int32_t id)
    {
        return wiki.scalar("SELECT Content FROM WikiPages WHERE wiki_id=" + std::to_string(id));
    }
    QString pageTitle(std::int32_t id)
    {
        return wiki.scalar("SELECT WikiWord FROM WikiPages WHERE wiki_id=" + std::to_string(id));
    }

    // Runs the command on page `idText` titled `title`, answering the input
    // box with `answer` (nothing: cancel).
    RenameOutcome rename(const QString& idText, const QString& title,
                         std::optional<QString> answer)
    {
        prompter.inputAnswers.push_back(std::move(answer));
        ScopedPrompter scope(prompter);
        return RenameShownPage(*db, idText, title);
    }

    test::WikiFile wiki;
    std::int32_t page = 0;
    std::unique_ptr<Database> db;
    ScriptedPrompter prompter;
};

TEST_F(RenamePageTest, SpecialPagesAreProtectedWithoutAsking)
{
    const QString before = test::AllPages(wiki);
    for (const char* id : {"1", "2", "3"}) {
        prompter.messages.clear();
        EXPECT_EQ(rename(id, "Sandbox", QStringLiteral("Other")), RenameOutcome::Protected) << id;
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0], RenameProtectedMessage("Sandbox"));
    }
    EXPECT_TRUE(prompter.inputs.empty());
    EXPECT_EQ(test::AllPages(wiki), before);
}

TEST_F(RenamePageTest, ListingsAndNewPagesRenameNothingAndRewriteNoLink)
{
    // A generated listing shows its own title; links with that name stay.
    wiki.add(test::PageSeed("Linker", "[[Search Results]] [[Recent Changes]]"));
    const QString before = test::AllPages(wiki);
    for (const char* id : {"-1", "-2", "-3", "", "abc"})
        EXPECT_EQ(rename(id, "Search Results", QStringLiteral("Found")), RenameOutcome::Ignored) << id;
    EXPECT_TRUE(prompter.inputs.empty());
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(test::AllPages(wiki), before);
}

TEST_F(RenamePageTest, AsksForTheNewNameAndCancelChangesNothing)
{
    const QString before = test::AllPages(wiki);
    EXPECT_EQ(rename(QString::number(page), "Old Page", std::nullopt), RenameOutcome::Cancelled);
    ASSERT_EQ(prompter.inputs.size(), 1u);
    EXPECT_EQ(prompter.inputs[0].caption, "Rename WikiWord");
    EXPECT_EQ(prompter.inputs[0].prompt, "Rename \"Old Page\" to");
    EXPECT_EQ(prompter.inputs[0].value, "");
    EXPECT_EQ(prompter.inputs[0].maxLength, 100);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(test::AllPages(wiki), before);
}

TEST_F(RenamePageTest, AnswersWithoutANameGetTheBlankNameMessage)
{
    const QString before = test::AllPages(wiki);
    for (const QString& answer : {QString(), QStringLiteral("   "), QStringLiteral("\t \r\n\u00a0")}) {
        prompter.messages.clear();
        EXPECT_EQ(rename(QString::number(page), "Old Page", answer), RenameOutcome::BlankName);
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0], RenameBlankNameMessage());
    }
    EXPECT_EQ(test::AllPages(wiki), before);
}

TEST_F(RenamePageTest, NamesInUseOrLeadingLinksElsewhereAreRefused)
{
    const QString before = test::AllPages(wiki);
    const struct {
        const char* answer;
        const char* shownName;
    } refused[] = {
        {"Old Page", "Old Page"},      // its own present name
        {"  Old Page\t", "Old Page"},  // the same once trimmed
        {"Sandbox", "Sandbox"},        // another page's name
        {"SANDBOX", "SANDBOX"},        // a link so written would show the Sandbox
        {"Sand_ox", "Sand_ox"},        // so would this one, through the wildcard
    };
    for (const auto& c : refused) {
        prompter.messages.clear();
        EXPECT_EQ(rename(QString::number(page), "Old Page", QString::fromUtf8(c.answer)),
                  RenameOutcome::NameInUse)
            << c.answer;
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0], RenameNameInUseMessage(QString::fromUtf8(c.shownName)));
    }
    EXPECT_EQ(test::AllPages(wiki), before);

    // Another letter case is another name: accepted, and the page's links
    // follow the new case.
    EXPECT_EQ(rename(QString::number(page), "Old Page", QStringLiteral("old page")),
              RenameOutcome::Renamed);
    EXPECT_EQ(pageTitle(page), "old page");
    EXPECT_EQ(pageText(page), "I am [[old page]].");
}

TEST_F(RenamePageTest, AnotherPagesNameInOtherCapitalsIsInUse)
{
    // Links ignore case: a second page under such a name could not be
    // reached by any link.
    wiki.add(test::PageSeed(QStringLiteral("Ωμέγα"), QStringLiteral("Greek")));
    const QString before = test::AllPages(wiki);
    for (const char* answer : {"sandbox", "SANDBOX", "ωμέγα", "ΩΜΈΓΑ"}) {
        prompter.messages.clear();
        EXPECT_EQ(rename(QString::number(page), "Old Page", QString::fromUtf8(answer)), RenameOutcome::NameInUse)
            << answer;
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0], RenameNameInUseMessage(QString::fromUtf8(answer)));
    }
    EXPECT_EQ(test::AllPages(wiki), before);
    // A name near another one, but not equal to it, is free.
    EXPECT_EQ(rename(QString::number(page), "Old Page", QStringLiteral("ωμέγας")), RenameOutcome::Renamed);
}

TEST_F(RenamePageTest, RewritesEveryLinkInAnyFormAndNothingElse)
{
    const std::int32_t linker = wiki.add(
        test::PageSeed("Linker", "[[Old Page]] and [[Old Page]][[Old Page]]\r\n"
                                 "[[Old Page|shown text]] [[old page]] [[OLD PAGE ]] [[ Old Page|x]]")
            .updated("bob", 2455600.5));
    // Text that only looks like a link, and names holding the old one.
    const char* const notLinks = "{{{[[Old Page]]}}} ~[[Old Page]] [[Old Page Two]] [[My Old Page]]\r\n"
                                 "{{{\r\n[[Old Page]]\r\n}}}\r\n{{picture.png|[[Old Page]]}}";
    const std::int32_t other = wiki.add(test::PageSeed("Other", notLinks));

    EXPECT_EQ(rename(QString::number(page), "Old Page", QStringLiteral("  New Page\t")),
              RenameOutcome::Renamed);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], RenameDoneMessage("Old Page", "New Page", 8, 2));
    EXPECT_EQ(prompter.messages[0].text,
              "The page \"Old Page\" is now \"New Page\".\r\n8 links in 2 pages were rewritten.");

    // The trimmed name is stored and written into the links; display text
    // and the blanks around a target stay.
    EXPECT_EQ(pageTitle(page), "New Page");
    EXPECT_EQ(pageText(page), "I am [[New Page]].");  // its link to itself too
    EXPECT_EQ(pageText(linker),
              "[[New Page]] and [[New Page]][[New Page]]\r\n"
              "[[New Page|shown text]] [[New Page]] [[New Page ]] [[ New Page|x]]");
    EXPECT_EQ(pageText(other), notLinks);
    // No history row and no new stamps for the rewritten pages.
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiPagesHx"), 0);
    EXPECT_EQ(wiki.scalar("SELECT UpdatedBy || UpdatedByDate FROM WikiPages WHERE wiki_id="
                          + std::to_string(linker)),
              "bob2455600.5");
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiPages WHERE UpdatedBy IS NOT NULL"), 1);
    // The link table follows in the same transaction.
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiLinksChanged"), 0);
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiLinks WHERE FoldedTarget='new page'"), 2);
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiLinks WHERE FoldedTarget='old page'"), 0);
}

TEST_F(RenamePageTest, TouchesOnlyThePagesThatLink)
{
    const std::int32_t bystander = wiki.add(test::PageSeed("Bystander", "no link yet"));
    wiki.add(test::PageSeed("Linker", "[[old page]]"));
    ASSERT_EQ(RenameWikiPage(*db, page, "Old Page", "Warm Up").status, RenameResult::Renamed);
    // A page the table does not list is never read or written, even when
    // its text changed behind the table's back without being marked.
    wiki.exec("UPDATE WikiPages SET Content='[[Warm Up]] unmarked' WHERE wiki_id=" + std::to_string(bystander)
              + "; DELETE FROM WikiLinksChanged");
    const RenameResult result = RenameWikiPage(*db, page, "Warm Up", "Cool Down");
    EXPECT_EQ(result.status, RenameResult::Renamed);
    EXPECT_EQ(result.rewrittenPages, 2);  // the page itself and Linker
    EXPECT_EQ(result.rewrittenLinks, 2);
    EXPECT_EQ(pageText(bystander), "[[Warm Up]] unmarked");
}

TEST_F(RenamePageTest, TheLinkTableAfterARenameIsTheOneReadingEveryPageGives)
{
    wiki.add(test::PageSeed("Linker", "[[old page]] [[Old Page|x]] [[Other]] [[Renamed Twice]]"));
    wiki.add(test::PageSeed("Both", "[[Old Page]] and already [[Renamed Twice]]"));
    // Which page links where; the target as written may be any of a page's
    // forms of it.
    const std::string rows = "SELECT group_concat(wiki_id || ':' || FoldedTarget, ' ') FROM "
                             "(SELECT * FROM WikiLinks ORDER BY wiki_id, FoldedTarget)";
    QString title = "Old Page";
    // Moved rows; then names that would not read back as the same link.
    for (const char* name : {"Renamed Once", "RENAMED ONCE", "Renamed Twice x", "Ends]", "Manual.pdf"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(RenameWikiPage(*db, page, title, QString::fromUtf8(name)).status, RenameResult::Renamed);
        title = QString::fromUtf8(name);
        const QString kept = wiki.scalar(rows);
        EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiLinksChanged"), 0);
        if (title == "RENAMED ONCE")
            EXPECT_EQ(wiki.scalar("SELECT group_concat(DISTINCT Target) FROM WikiLinks WHERE FoldedTarget='renamed once'"),
                      "RENAMED ONCE");
        wiki.exec("INSERT INTO WikiLinksChanged SELECT wiki_id FROM WikiPages");
        ASSERT_EQ(BringLinkTableUpToDate(*db), IndexBuild::Present);
        EXPECT_EQ(wiki.scalar(rows), kept);
    }
}

TEST(RenameMessages, CountsLinksAndPagesInWords)
{
    EXPECT_EQ(RenameDoneMessage("A", "B", 0, 0).text,
              "The page \"A\" is now \"B\".\r\nNo page linked to it: no link was rewritten.");
    EXPECT_EQ(RenameDoneMessage("A", "B", 1, 1).text, "The page \"A\" is now \"B\".\r\n1 link in 1 page was rewritten.");
    EXPECT_EQ(RenameDoneMessage("A", "B", 3, 1).text, "The page \"A\" is now \"B\".\r\n3 links in 1 page were rewritten.");
    const MessageBoxRequest box = RenameDoneMessage("A", "B", 5, 4);
    EXPECT_EQ(box.text, "The page \"A\" is now \"B\".\r\n5 links in 4 pages were rewritten.");
    EXPECT_EQ(box.caption, "Page renamed");
    EXPECT_EQ(box.kind, MessageKind::Information);
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    EXPECT_GT(box.countdownSeconds, 0);
}

TEST_F(RenamePageTest, QuotesAccentsAndWildcardsInNames)
{
    const struct {
        const char* oldName;
        const char* newName;
        const char* linking;   // text of a page linking to it
        const char* rewritten;
    } cases[] = {
        {"Bob's Page", "Alice's Page", "see [[Bob's Page]]", "see [[Alice's Page]]"},
        {"Caf\u00e9 Cr\u00e8me", "Th\u00e9 \u00e0 la menthe",
         "na\u00efve [[Caf\u00e9 Cr\u00e8me]] \u00fcber \u20ac", "na\u00efve [[Th\u00e9 \u00e0 la menthe]] \u00fcber \u20ac"},
        // "_" and "%" are wildcards of the search, never of the rewrite.
        {"Sub_B", "Sub C", "[[Sub_B]] [[SubXB]]", "[[Sub C]] [[SubXB]]"},
        {"100%", "All", "[[100%]] [[100 percent]]", "[[All]] [[100 percent]]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oldName);
        const QString oldName = QString::fromUtf8(c.oldName);
        const std::int32_t renamed = wiki.add(test::PageSeed(oldName, "x"));
        const std::int32_t linking = wiki.add(test::PageSeed("Linking", QString::fromUtf8(c.linking)));
        EXPECT_EQ(rename(QString::number(renamed), oldName, QString::fromUtf8(c.newName)),
                  RenameOutcome::Renamed);
        EXPECT_EQ(pageTitle(renamed), QString::fromUtf8(c.newName));
        EXPECT_EQ(pageText(linking), QString::fromUtf8(c.rewritten));
        // Stored as UTF-8 once: the bytes are those of the expected text.
        EXPECT_EQ(wiki.scalar("SELECT hex(Content) FROM WikiPages WHERE wiki_id="
                              + std::to_string(linking)),
                  QString::fromLatin1(QByteArray(c.rewritten).toHex().toUpper()));
        wiki.exec("DELETE FROM WikiPages WHERE wiki_id=" + std::to_string(linking));
    }
}

// A wiki whose first build was cancelled: the rename builds the link table
// first under the progress box. Cancelled, it says so and writes nothing
// (no table either); let run, it renames and rewrites the links.
TEST_F(RenamePageTest, AMissingLinkTableIsBuiltUnderTheBoxAndCancelRenamesNothing)
{
    const std::int32_t linker = wiki.add(test::PageSeed("Linker", "[[old page|there]] [[Old Page]]"));
    const QString before = test::AllPages(wiki);
    prompter.cancelProgressAfterSteps = 0;
    EXPECT_EQ(rename(QString::number(page), "Old Page", QStringLiteral("New Page")),
              RenameOutcome::Cancelled);
    ASSERT_EQ(prompter.progresses.size(), 1u);
    EXPECT_EQ(prompter.progresses[0].caption, "Preparing the wiki");
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], RenameNotPreparedMessage("Old Page"));
    EXPECT_EQ(prompter.messages[0].caption, "Unable to rename page");
    EXPECT_EQ(prompter.messages[0].text,
              "The page \"Old Page\" was not renamed: the links to it must be indexed first, "
              "and that was cancelled. Nothing was changed.");
    EXPECT_EQ(test::AllPages(wiki), before);
    EXPECT_FALSE(LinkTablePresent(*db));

    prompter.cancelProgressAfterSteps = -1;
    prompter.messages.clear();
    EXPECT_EQ(rename(QString::number(page), "Old Page", QStringLiteral("New Page")),
              RenameOutcome::Renamed);
    EXPECT_EQ(prompter.progresses.size(), 2u);
    EXPECT_EQ(pageTitle(page), "New Page");
    EXPECT_EQ(pageText(linker), "[[New Page|there]] [[New Page]]");
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], RenameDoneMessage("Old Page", "New Page", 3, 2));
}

TEST_F(RenamePageTest, ALockHeldByAnotherProgramChangesNothingAndIsReported)
{
    wiki.add(test::PageSeed("Linker", "[[Old Page]]"));
    const QString before = test::AllPages(wiki);
    test::WriteLockHolder other(wiki.path());
    EXPECT_EQ(rename(QString::number(page), "Old Page", QStringLiteral("New Page")),
              RenameOutcome::Failed);
    other.release();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].caption, "Unable to rename page");
    EXPECT_EQ(prompter.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(prompter.messages[0].text.contains("database is locked")) << prompter.messages[0].text.toStdString();
    EXPECT_EQ(test::AllPages(wiki), before);
}

TEST_F(RenamePageTest, AFailureHalfWayThroughTheLinksRollsEverythingBack)
{
    // Pages are rewritten in table order; the second linking page refuses.
    wiki.add(test::PageSeed("First", "[[Old Page]]"));
    const std::int32_t second = wiki.add(test::PageSeed("Second", "[[Old Page]]"));
    wiki.exec("CREATE TRIGGER refuse BEFORE UPDATE OF Content ON WikiPages WHEN NEW.wiki_id="
              + std::to_string(second) + " BEGIN SELECT RAISE(ABORT, 'disk trouble'); END;");
    const QString before = test::AllPages(wiki);

    const RenameResult result = RenameWikiPage(*db, page, "Old Page", "New Page");
    EXPECT_EQ(result.status, RenameResult::Failed);
    EXPECT_TRUE(result.error.contains("disk trouble")) << result.error.toStdString();
    EXPECT_EQ(test::AllPages(wiki), before);

    // The connection is usable afterwards: without the obstacle it works.
    wiki.exec("DROP TRIGGER refuse");
    EXPECT_EQ(RenameWikiPage(*db, page, "Old Page", "New Page").status, RenameResult::Renamed);
    EXPECT_EQ(pageText(second), "[[New Page]]");
}

TEST_F(RenamePageTest, APageGoneMeanwhileRewritesNoLink)
{
    const std::int32_t linker = wiki.add(test::PageSeed("Linker", "[[Gone]]"));
    EXPECT_EQ(RenameWikiPage(*db, 999, "Gone", "Back").status, RenameResult::NoSuchPage);
    EXPECT_EQ(pageText(linker), "[[Gone]]");
}

}  // namespace
}  // namespace quorvel
