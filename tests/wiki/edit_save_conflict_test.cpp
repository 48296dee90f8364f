// A save that finds the page no longer as editing began: another program
// changed it, deleted it, or made a page with the new page's title. Nothing
// is overwritten without a Yes, and after a Yes the other text is in the
// page or its history.
#include "store/Database.h"
#include "support/ScriptedPrompter.h"
#include "support/WikiFixture.h"
#include "wiki/EditCommands.h"
#include "wiki/SaveEdits.h"
#include "wiki/messages/EditMessages.h"

#include <memory>
#include <string>

namespace quorvel {
namespace {

using test::PageSeed;
using test::WikiFile;

const QString kBase = QStringLiteral("base text\r\n");

class SaveConflictTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wiki.add(PageSeed("Home", "Welcome").withId(1));
        wiki.add(PageSeed("Sandbox", kBase).withId(2));
        topic = wiki.add(PageSeed("Topic", kBase));
        db = std::make_unique<Database>(wiki.path());
    }

    // The edit of page `id` that began on kBase, saved through the command
    // with the boxes answered by `answers`.
    SaveCommandResult saveEdit(std::int32_t id, const QString& title,
                               std::deque<MessageButton> answers)
    {
        prompter.messageAnswers = std::move(answers);
        ScopedPrompter scope(prompter);
        SaveRequest request{id, QStringLiteral("my text"), kBase, title};
        if (id != 0)
            request.baseText = kBase;
        return SaveEditedPage(*db, request, SaveStamp{QStringLiteral("me"), 45000.0});
    }

    QString text(std::int32_t id)
    {
        return wiki.scalar("SELECT Content FROM WikiPages WHERE wiki_id=" + std::to_string(id));
    }
    QString history(std::int32_t id)
    {
        return wiki.scalar("SELECT group_concat(Content, '|') FROM (SELECT Content FROM WikiPagesHx "
                           "WHERE wiki_id=" + std::to_string(id) + " ORDER BY id)");
    }

    WikiFile wiki;
    std::int32_t topic = 0;
    std::unique_ptr<Database> db;
    ScriptedPrompter prompter;
};

TEST_F(SaveConflictTest, AnUnchangedPageSavesWithoutAsking)
{
    const SaveCommandResult result = saveEdit(topic, "Topic", {});
    EXPECT_TRUE(result.save.saved);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(text(topic), "my text");
    EXPECT_EQ(history(topic), kBase);
}

TEST_F(SaveConflictTest, TextChangedByAnotherProgramIsNeverOverwrittenWithoutAYes)
{
    const struct {
        const char* what;
        std::int32_t id;
        MessageButton answer;
        const char* pageAfter;
        const char* historyAfter;
        bool keepsHistory;
    } cases[] = {
        {"No goes on editing", 0, MessageButton::No, "theirs", "", true},
        // Their change kept no history (a plain SQL update): the text the
        // edit began with is kept too.
        {"Yes keeps both texts as history", 0, MessageButton::Yes, "my text", "base text\r\n|theirs", true},
        {"the Sandbox keeps no history", 2, MessageButton::Yes, "my text", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t id = c.id == 0 ? topic : c.id;
        const QString title = id == topic ? "Topic" : "Sandbox";
        wiki.exec("DELETE FROM WikiPagesHx; UPDATE WikiPages SET Content='theirs' WHERE wiki_id="
                  + std::to_string(id));
        prompter.messages.clear();
        const SaveCommandResult result = saveEdit(id, title, {c.answer});
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0], PageChangedQuestion(title, c.keepsHistory));
        EXPECT_EQ(result.save.saved, c.answer == MessageButton::Yes);
        EXPECT_EQ(result.keptEditing, c.answer == MessageButton::No);
        EXPECT_EQ(text(id), c.pageAfter);
        EXPECT_EQ(history(id), c.historyAfter);
        wiki.exec("UPDATE WikiPages SET Content='" + kBase.toStdString() + "' WHERE wiki_id="
                  + std::to_string(id));
    }
}

TEST_F(SaveConflictTest, AfterAnotherProgramsSaveTheHistoryHoldsEachTextOnce)
{
    // The other program saved as this one does: the base text went into the
    // history with its save.
    wiki.exec("INSERT INTO WikiPagesHx (wiki_id, Content) VALUES (" + std::to_string(topic)
              + ", 'base text' || char(13, 10)); UPDATE WikiPages SET Content='theirs' WHERE wiki_id="
              + std::to_string(topic));
    EXPECT_TRUE(saveEdit(topic, "Topic", {MessageButton::Yes}).save.saved);
    EXPECT_EQ(text(topic), "my text");
    EXPECT_EQ(history(topic), "base text\r\n|theirs");
}

TEST_F(SaveConflictTest, APageDeletedMeanwhileIsSavedAgainUnderItsIdOnlyAfterAYes)
{
    wiki.exec("DELETE FROM WikiPages WHERE wiki_id=" + std::to_string(topic));
    SaveCommandResult result = saveEdit(topic, "Topic", {MessageButton::No});
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], PageDeletedQuestion("Topic"));
    // Never a success for a save that wrote nothing.
    EXPECT_FALSE(result.save.saved);
    EXPECT_EQ(result.save.conflict, SaveConflict::Deleted);
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiPages WHERE wiki_id=" + std::to_string(topic)), 0);

    result = saveEdit(topic, "Topic", {MessageButton::Yes});
    EXPECT_TRUE(result.save.saved);
    EXPECT_EQ(result.save.pageId, topic);
    EXPECT_EQ(text(topic), "my text");
    EXPECT_EQ(wiki.scalar("SELECT WikiWord || '|' || CreatedBy FROM WikiPages WHERE wiki_id="
                          + std::to_string(topic)),
              "Topic|me");
}

TEST_F(SaveConflictTest, ANewPageWhoseTitleWasTakenMeanwhileAsksBeforeWritingIntoIt)
{
    // Another program made the page, in other letters: a link to either
    // title would show only one of them.
    const std::int32_t theirs = wiki.add(PageSeed("fresh page", "their new page"));
    const int pages = wiki.count("SELECT count(*) FROM WikiPages");
    SaveCommandResult result = saveEdit(0, "Fresh Page", {MessageButton::No});
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], TitleTakenQuestion("Fresh Page"));
    EXPECT_FALSE(result.save.saved);
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiPages"), pages);

    result = saveEdit(0, "Fresh Page", {MessageButton::Yes});
    EXPECT_TRUE(result.save.saved);
    EXPECT_FALSE(result.save.pageWasNew);
    EXPECT_EQ(result.save.pageId, theirs);
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiPages"), pages);
    EXPECT_EQ(text(theirs), "my text");
    EXPECT_EQ(history(theirs), "their new page");
}

TEST_F(SaveConflictTest, AnUpdateThatMatchesNoRowIsNotASuccess)
{
    // The row vanishes between the check and the write: a trigger deletes
    // it as the history row goes in.
    wiki.exec("CREATE TRIGGER vanish AFTER INSERT ON WikiPagesHx BEGIN "
              "DELETE FROM WikiPages WHERE wiki_id=NEW.wiki_id; END;");
    SaveRequest request{topic, "my text", kBase, "Topic"};
    request.baseText = kBase;
    const SaveResult result = SaveEdits(*db, request, SaveStamp{"me", 45000.0});
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.conflict, SaveConflict::Deleted);
    // Rolled back: the page and no history row, as before.
    EXPECT_EQ(text(topic), kBase);
    EXPECT_EQ(history(topic), "");
}

TEST(SaveQuestions, TextsAndButtons)
{
    const MessageBoxRequest changed = PageChangedQuestion("Topic", true);
    EXPECT_EQ(changed.caption, "Page changed");
    EXPECT_EQ(changed.text, "The page \"Topic\" was changed by another program while you were "
                            "editing it.\r\n\r\nSave your text anyway? The other text is kept in "
                            "the page history.\r\n\r\nChoose No to go on editing.");
    EXPECT_EQ(changed.kind, MessageKind::Confirmation);
    EXPECT_EQ(changed.buttons, MessageButtons::YesNo);
    EXPECT_EQ(changed.effectiveDefault(), MessageButton::Yes);
    EXPECT_EQ(changed.effectiveCancel(), MessageButton::No);
    EXPECT_EQ(changed.countdownSeconds, 0);
    EXPECT_TRUE(PageChangedQuestion("Sandbox", false).text.contains("keeps no history"));
    EXPECT_EQ(PageDeletedQuestion("Gone").text,
              "The page \"Gone\" was deleted by another program while you were editing it."
              "\r\n\r\nSave your text as the page again?\r\n\r\nChoose No to go on editing.");
    EXPECT_EQ(TitleTakenQuestion("New").caption, "Page created meanwhile");
}

}  // namespace
}  // namespace quorvel
