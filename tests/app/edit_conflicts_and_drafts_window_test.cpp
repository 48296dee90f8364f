// An edit in the main window that another program interferes with, and the
// drafts that keep an edit through a crash: the window asks before it
// overwrites, writes the editor's text as a draft a moment after typing,
// and offers a draft left in the file when it starts.
#include "MainWindowFixture.h"
#include "MainWindowTestAccess.h"
#include "wiki/Drafts.h"
#include "wiki/messages/DraftMessages.h"
#include "wiki/messages/EditMessages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

using Access = TfrmMainTestAccess;
// Page id that the SQL in the helpers and tests also writes literally as wiki_id=500.
constexpr std::int32_t kPageId = 500;
const QString kTitle = QStringLiteral("Shared Page");
// Ends in CR LF, so text typed at the end follows on a new line and the expected text is kText
// plus the typed words.
const QString kText = QStringLiteral("First text.\r\n");

class ConflictsAndDraftsWindowTest : public test::MainWindowFixture {
protected:
    // Seeds the shared page in the wiki file before each test. The tests build the window
    // afterwards with Start or Create.
    void SetUp() override { wiki.add(test::PageSeed(kTitle, kText).withId(kPageId)); }

    // Opens the page, enters edit mode and appends the words at the end. The insertion counts as a
    // change to the editor, which is what starts the draft timer.
    void EditAndType(const QString& words)
    {
        window->RetrieveById(kPageId);
        window->btnEditClick();
        QTextCursor end = window->memoRichEdit->textCursor();
        end.movePosition(QTextCursor::End);
        window->memoRichEdit->setTextCursor(end);
        window->memoRichEdit->insertPlainText(words);
    }
    QString Stored() { return wiki.scalar("SELECT Content FROM WikiPages WHERE wiki_id=500"); }
    // Earlier versions of the page, oldest first, joined with '|', for example kText followed by
    // "|Theirs.".
    QString History()
    {
        return wiki.scalar("SELECT group_concat(Content, '|') FROM (SELECT Content FROM WikiPagesHx "
                           "WHERE wiki_id=500 ORDER BY id)");
    }
    // A draft of the shared page as a killed program leaves it.
    static Draft EditingDraft(const QString& text, const QString& base)
    {
        // A fixed savedAt makes the offered question's time text predictable. The question shows
        // it to the minute.
        Draft draft;
        draft.pageId = kPageId;
        draft.title = kTitle;
        draft.text = text;
        draft.baseText = base;
        draft.savedAt = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
        return draft;
    }
    void LeaveDraft(const Draft& draft)
    {
        // Writes through a separate connection to the wiki file, so the draft is already stored
        // before the window opens it.
        Database db(wiki.path());
        WriteDraft(db, draft);
    }
    int Drafts()
    {
        // The drafts table may not exist until a draft has been written, so its absence counts as
        // zero drafts.
        if (wiki.count("SELECT count(*) FROM sqlite_master WHERE name='WikiDrafts'") == 0)
            return 0;
        return wiki.count("SELECT count(*) FROM WikiDrafts");
    }
};

// Another program changes the stored text during the edit. No keeps the editor open with the
// user's text and leaves the other text stored. At the next save the question comes again, and Yes
// saves while history keeps both earlier versions.
TEST_F(ConflictsAndDraftsWindowTest, ASaveOverAnotherProgramsTextAsksAndNoGoesOnEditing)
{
    Start();
    EditAndType(QStringLiteral("Mine."));
    wiki.exec("UPDATE WikiPages SET Content='Theirs.' WHERE wiki_id=500");
    prompter.messageAnswers = {MessageButton::No};
    window->SaveCurrentEdit();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], PageChangedQuestion(kTitle, true));
    EXPECT_TRUE(Editing());
    EXPECT_EQ(window->Snapshot().text, kText + "Mine.");
    EXPECT_EQ(Stored(), "Theirs.");

    // Asked again at the next save; Yes keeps both earlier texts.
    prompter.messageAnswers = {MessageButton::Yes};
    window->SaveCurrentEdit();
    EXPECT_EQ(prompter.messages.size(), 2u);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(Stored(), kText + "Mine.");
    EXPECT_EQ(History(), kText + "|Theirs.");
    EXPECT_TRUE(window->NewHtmlOutput->toPlainText().contains("Mine."));
}

// A page deleted during the edit is never treated as saved: No keeps editing and writes no row.
// Yes writes the page back under its old id.
TEST_F(ConflictsAndDraftsWindowTest, APageDeletedDuringTheEditIsSavedAgainAfterAYes)
{
    Start();
    EditAndType(QStringLiteral("Still wanted."));
    wiki.exec("DELETE FROM WikiPages WHERE wiki_id=500");
    prompter.messageAnswers = {MessageButton::No};
    window->SaveCurrentEdit();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], PageDeletedQuestion(kTitle));
    EXPECT_TRUE(Editing());  // never a success for a save that wrote nothing
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiPages WHERE wiki_id=500"), 0);

    prompter.messageAnswers = {MessageButton::Yes};
    window->SaveCurrentEdit();
    EXPECT_FALSE(Editing());
    EXPECT_EQ(Stored(), kText + "Still wanted.");
    EXPECT_EQ(window->Snapshot().wikiId, "500");
}

TEST_F(ConflictsAndDraftsWindowTest, TypingWritesADraftThatSaveAndCancelRemove)
{
    Start();
    EditAndType(QStringLiteral("Draft words."));
    // Written by the window's own timer a moment after the last change.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Drafts() == 1; }, 10000));
    const std::optional<Draft> draft = ReadDraft(*Access::Database(*window));
    ASSERT_TRUE(draft.has_value());
    EXPECT_EQ(draft->pageId, kPageId);
    EXPECT_EQ(draft->title, kTitle);
    EXPECT_EQ(draft->mode, PageMode::Editing);
    EXPECT_EQ(draft->text, kText + "Draft words.");
    EXPECT_EQ(draft->baseText, kText);
    window->SaveCurrentEdit();
    EXPECT_EQ(Drafts(), 0);

    EditAndType(QStringLiteral("More."));
    // Writes the draft without waiting for the delay.
    window->WriteDraftNow();
    EXPECT_EQ(Drafts(), 1);
    // Pressing Edit while editing cancels the edit, which also removes the draft.
    window->btnEditClick();  // cancel
    EXPECT_FALSE(Editing());
    EXPECT_EQ(Drafts(), 0);
    // Viewing pages writes no draft.
    window->RetrieveById(1);
    window->RetrieveById(kPageId);
    // No draft appears in the time one would have been written.
    EXPECT_FALSE(QTest::qWaitFor([&] { return Drafts() != 0; },
                                 window->kDraftDelayMilliseconds + 500));
    EXPECT_EQ(Drafts(), 0);
}

TEST_F(ConflictsAndDraftsWindowTest, LosingTheFocusWritesTheDraftAtOnce)
{
    Start();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EditAndType(QStringLiteral("Typed, then another window."));
    // Right after typing, the delay has not run out, so the draft only appears once the other
    // window takes the focus.
    EXPECT_EQ(Drafts(), 0);  // the delay has not run out
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(Drafts(), 1);
    EXPECT_EQ(ReadDraft(*Access::Database(*window))->text, kText + "Typed, then another window.");
}

TEST_F(ConflictsAndDraftsWindowTest, ADraftLeftInTheFileIsOfferedAtStartAndRestoredIntoTheEditor)
{
    LeaveDraft(EditingDraft(QStringLiteral("Typed before the crash."), kText));
    prompter.messageAnswers = {MessageButton::Yes};
    // Starting finds the draft and asks about it; Yes puts the editor back into the state the
    // draft records.
    Start();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], DraftFoundQuestion(kTitle, "2026-01-02 03:04"));
    EXPECT_TRUE(Editing());
    EXPECT_EQ(window->Snapshot().wikiId, "500");
    EXPECT_EQ(window->lblTargetURL->text(), kTitle);
    EXPECT_EQ(window->Snapshot().text, "Typed before the crash.");
    // The draft's base text becomes the text the save is checked against.
    EXPECT_EQ(Access::OriginalText(*window), kText);
    window->SaveCurrentEdit();
    EXPECT_FALSE(Editing());
    EXPECT_EQ(Stored(), "Typed before the crash.");
    EXPECT_EQ(History(), kText);
    EXPECT_EQ(Drafts(), 0);
}

// A read-only window neither asks about the draft nor removes it.
TEST_F(ConflictsAndDraftsWindowTest, AWikiOpenedReadOnlyLeavesTheDraftToTheProgramHoldingIt)
{
    LeaveDraft(EditingDraft(QStringLiteral("Typed in the program that holds the wiki."), kText));
    Create();
    window->OpenReadOnly(QStringLiteral("it is open for changes in another Quorvel"));
    Show();
    QApplication::processEvents();
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_FALSE(Editing());
    EXPECT_EQ(Drafts(), 1);
}

TEST_F(ConflictsAndDraftsWindowTest, ARestoredDraftStillChecksThePageItBeganWith)
{
    // The draft's base text differs from what is stored, so the first save of the restored edit
    // asks about the change. The first answer accepts the draft and the second declines the
    // overwrite.
    LeaveDraft(EditingDraft(QStringLiteral("Draft."), QStringLiteral("What the page held then.")));
    prompter.messageAnswers = {MessageButton::Yes, MessageButton::No};
    Start();
    window->SaveCurrentEdit();
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[1], PageChangedQuestion(kTitle, true));
    EXPECT_TRUE(Editing());
    EXPECT_EQ(Stored(), kText);
}

TEST_F(ConflictsAndDraftsWindowTest, ADraftOfANewPageIsRestoredAsANewPage)
{
    // A draft of a page never saved has id 0, adding mode and no base text. It is restored without
    // an id, under the ADDING status, and saving inserts it under its title.
    Draft adding = EditingDraft(QStringLiteral("New page text."), QString());
    adding.pageId = 0;
    adding.title = QStringLiteral("Never Saved");
    adding.mode = PageMode::Adding;
    adding.baseText.reset();
    LeaveDraft(adding);
    prompter.messageAnswers = {MessageButton::Yes};
    Start();
    EXPECT_TRUE(Editing());
    EXPECT_EQ(window->Snapshot().wikiId, "");
    EXPECT_EQ(window->StatusBar1->panelText(0), "ADDING");
    EXPECT_EQ(window->Snapshot().text, "New page text.");
    window->SaveCurrentEdit();
    EXPECT_EQ(wiki.scalar("SELECT Content FROM WikiPages WHERE WikiWord='Never Saved'"),
              "New page text.");
}

}  // namespace
}  // namespace quorvel
