// Drafts: written into the wiki file on demand, one at a time, readable
// and writable by the plain sqlite3 shell afterwards, and offered at start
// with a second question before one is thrown away.
#include "store/Database.h"
#include "support/ScriptedPrompter.h"
#include "support/WikiFixture.h"
#include "wiki/Drafts.h"
#include "wiki/messages/DraftMessages.h"

#include <QProcess>
#include <QStandardPaths>
#include <memory>

namespace quorvel {
namespace {

using test::PageSeed;
using test::WikiFile;

// Each test gets a wiki file holding the page Home under id 1, a Database opened on that file's
// path, and a ScriptedPrompter that hands back the answers a test loads into it, in order.
class DraftsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wiki.add(PageSeed("Home", "Welcome").withId(1));
        db = std::make_unique<Database>(wiki.path());
    }

    // The draft uses a title with a non-ASCII letter and double quotes, a base text ending in CR
    // LF, and a save time with seconds. The tests compare what ReadDraft gives back with ==
    // against this value, so every one of these fields has to survive the round trip unchanged.
    static Draft Editing(const QString& text)
    {
        Draft draft;
        draft.pageId = 7;
        draft.title = QStringLiteral("Caf\u00e9 \"Notes\"");
        draft.mode = PageMode::Editing;
        draft.text = text;
        draft.baseText = QStringLiteral("stored\r\n");
        draft.savedAt = QDateTime(QDate(2026, 3, 4), QTime(13, 14, 15));
        return draft;
    }

    // Counts sqlite_master entries named WikiDrafts. The result is 0 until something creates the
    // table and 1 afterwards.
    int tables() { return wiki.count("SELECT count(*) FROM sqlite_master WHERE name='WikiDrafts'"); }

    WikiFile wiki;
    std::unique_ptr<Database> db;
    ScriptedPrompter prompter;
};

TEST_F(DraftsTest, TheTableIsMadeByTheFirstDraftAndHoldsOneDraft)
{
    // Before any draft exists, ReadDraft finds nothing and RemoveDraft creates no table. Only
    // WriteDraft creates the table.
    EXPECT_EQ(ReadDraft(*db), std::nullopt);
    RemoveDraft(*db);  // nothing to remove, no table made
    EXPECT_EQ(tables(), 0);

    WriteDraft(*db, Editing(QStringLiteral("first\r\n")));
    EXPECT_EQ(tables(), 1);
    // The second write replaces the first, so the table still holds one row. Its text, which
    // contains U+2028 and CR LF, must read back exactly as written.
    const Draft second = Editing(QStringLiteral("second \u2028 words\r\n"));
    WriteDraft(*db, second);
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiDrafts"), 1);
    EXPECT_EQ(ReadDraft(*db), second);

    // An added page's draft sets no pageId and no baseText, and its text is empty rather than
    // null. Its row stores Mode as ADDING, leaves Original NULL and keeps SavedAt as text that
    // includes the seconds.
    Draft adding;
    adding.title = QStringLiteral("New Page");
    adding.mode = PageMode::Adding;
    adding.text = QString();  // empty, not NULL
    adding.savedAt = QDateTime(QDate(2026, 3, 4), QTime(13, 15, 0));
    WriteDraft(*db, adding);
    EXPECT_EQ(ReadDraft(*db), adding);
    EXPECT_EQ(wiki.scalar("SELECT Mode || '|' || (Original IS NULL) || '|' || SavedAt FROM WikiDrafts"),
              "ADDING|1|2026-03-04 13:15:00");

    // After RemoveDraft, ReadDraft finds nothing again.
    RemoveDraft(*db);
    EXPECT_EQ(ReadDraft(*db), std::nullopt);
}

TEST_F(DraftsTest, TheSqliteShellStillReadsAndWritesTheFile)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        GTEST_SKIP() << "the sqlite3 shell is not installed";
    WriteDraft(*db, Editing(QStringLiteral("typed")));
    // The connection is closed while the shell process works on the file. ReadDraft still succeeds
    // at the end of the test, so this Database can be used again after close().
    db->close();
    QProcess run;
    // The shell checks the file's integrity, changes a page and reads back the draft. Its output
    // must be exactly "ok" and then "typed", one per line.
    run.start(shell, {wiki.path(), "PRAGMA integrity_check; UPDATE WikiPages SET Content='by shell' "
                                   "WHERE wiki_id=1; SELECT Content FROM WikiDrafts;"});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    EXPECT_EQ(run.readAllStandardOutput(), "ok\ntyped\n");
    EXPECT_EQ(wiki.scalar("SELECT Content FROM WikiPages WHERE wiki_id=1"), "by shell");
    EXPECT_EQ(ReadDraft(*db)->text, "typed");
}

TEST_F(DraftsTest, AFailedWriteLeavesThePreviousDraft)
{
    WriteDraft(*db, Editing(QStringLiteral("kept")));
    // The trigger aborts every insert into WikiDrafts, so the second WriteDraft throws. The old
    // draft still reads back, which means replacing a draft either succeeds completely or leaves
    // the old one in place.
    wiki.exec("CREATE TRIGGER refuse BEFORE INSERT ON WikiDrafts BEGIN SELECT RAISE(ABORT, 'no'); END;");
    EXPECT_ANY_THROW(WriteDraft(*db, Editing(QStringLiteral("lost"))));
    EXPECT_EQ(ReadDraft(*db)->text, "kept");
}

TEST_F(DraftsTest, TheOfferAtStartAsksTwiceBeforeDiscarding)
{
    using B = MessageButton;
    // Each case gives the answers in the order they are asked, whether the draft comes back,
    // whether the row is still stored, and how many boxes were shown. For example, No then Yes
    // means the first question is answered with discard and the discard is then confirmed: two
    // boxes, no draft restored, no row left.
    const struct {
        const char* what;
        std::deque<B> answers;
        bool restored;
        bool draftLeft;
        int questions;
    } cases[] = {
        {"restore", {B::Yes}, true, true, 1},
        {"discard, confirmed", {B::No, B::Yes}, false, false, 2},
        {"discard, thought better of it, restore", {B::No, B::No, B::Yes}, true, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Draft written = Editing(QStringLiteral("typed text"));
        WriteDraft(*db, written);
        // The message log is cleared and the answers are reloaded on each pass. The ScopedPrompter
        // puts the scripted prompter in place only for this pass.
        prompter.messages.clear();
        prompter.messageAnswers = c.answers;
        ScopedPrompter scope(prompter);
        const std::optional<Draft> offered = OfferDraft(*db);
        EXPECT_EQ(offered.has_value(), c.restored);
        if (offered) {
            EXPECT_EQ(*offered, written);
        }
        EXPECT_EQ(ReadDraft(*db).has_value(), c.draftLeft);
        ASSERT_EQ(int(prompter.messages.size()), c.questions);
        // The first question names the title and shows the save time to the minute, without the
        // seconds.
        EXPECT_EQ(prompter.messages[0], DraftFoundQuestion(written.title, "2026-03-04 13:14"));
        if (c.questions > 1) {
            EXPECT_EQ(prompter.messages[1], DiscardDraftQuestion(written.title));
        }
    }
    // With no draft stored, OfferDraft returns nothing and asks no question at all.
    RemoveDraft(*db);
    ScopedPrompter scope(prompter);
    prompter.messages.clear();
    EXPECT_EQ(OfferDraft(*db), std::nullopt);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST(DraftMessages, TextsAndButtons)
{
    const MessageBoxRequest found = DraftFoundQuestion("Topic", "2026-03-04 13:14");
    EXPECT_EQ(found.caption, "Unsaved draft");
    EXPECT_EQ(found.text, "Quorvel ended while you were editing the page \"Topic\". Your text was "
                          "kept as a draft at 2026-03-04 13:14.\r\n\r\nRestore it in the editor? "
                          "Choose No to discard it.");
    EXPECT_EQ(found.kind, MessageKind::Confirmation);
    // Both the default and the cancel answer are Yes, so dismissing the found-draft box restores
    // the draft instead of throwing it away.
    EXPECT_EQ(found.effectiveDefault(), MessageButton::Yes);
    EXPECT_EQ(found.effectiveCancel(), MessageButton::Yes);
    const MessageBoxRequest discard = DiscardDraftQuestion("Topic");
    EXPECT_EQ(discard.caption, "Discard draft");
    EXPECT_EQ(discard.text, "Discard the draft of the page \"Topic\"? Its text cannot be brought back.");
    // Default and cancel are both No here, so dismissing the discard box keeps the draft.
    EXPECT_EQ(discard.effectiveDefault(), MessageButton::No);
    EXPECT_EQ(discard.effectiveCancel(), MessageButton::No);
}

}  // namespace
}  // namespace quorvel
