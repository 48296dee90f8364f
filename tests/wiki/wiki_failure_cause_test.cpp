// Save, rename, delete and backup failures name their cause (read-only,
// disk full, locked by another program) beside the database's message, and
// leave the file as it was.
#include "PageManagementTestSupport.h"
#include "support/ScriptedPrompter.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "wiki/DeletePage.h"
#include "wiki/EditCommands.h"
#include "wiki/RenamePage.h"
#include "wiki/messages/FailureCause.h"

#include <sqlite3.h>

#include <cerrno>
#include <memory>

namespace quorvel {
namespace {

TEST(FailureCause, FromTheResultCodeAndTheSystemsErrorNumber)
{
    const struct {
        int code;
        int systemErrno;
        FailureCause cause;
    } cases[] = {
        {SQLITE_READONLY, 0, FailureCause::ReadOnly},
        {SQLITE_READONLY_DIRECTORY, 0, FailureCause::ReadOnly},  // extended codes reduce
        {SQLITE_FULL, 0, FailureCause::DiskFull},
        {SQLITE_IOERR_WRITE, ENOSPC, FailureCause::DiskFull},
        {SQLITE_IOERR_WRITE, EDQUOT, FailureCause::DiskFull},
        {SQLITE_CANTOPEN, EROFS, FailureCause::ReadOnly},
        {SQLITE_CANTOPEN, EACCES, FailureCause::ReadOnly},
        {SQLITE_BUSY, 0, FailureCause::Locked},
        {SQLITE_LOCKED, 0, FailureCause::Locked},
        // A number left over from an earlier call does not colour a busy
        // answer or a constraint failure.
        {SQLITE_BUSY, ENOSPC, FailureCause::Locked},
        {SQLITE_CONSTRAINT, EACCES, FailureCause::Other},
        {SQLITE_ERROR, 0, FailureCause::Other},
        {SQLITE_IOERR_WRITE, EIO, FailureCause::Other},
        // A failed system call outside SQLite.
        {SQLITE_OK, ENOSPC, FailureCause::DiskFull},
        {SQLITE_OK, EFBIG, FailureCause::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " errno " << c.systemErrno);
        EXPECT_EQ(CauseOfFailure(c.code, c.systemErrno), c.cause);
    }
}

TEST(FailureCause, TheCauseComesFirstThenTheDatabasesMessage)
{
    EXPECT_EQ(DescribeFailure(FailureCause::DiskFull, "SQLite Error 13 - database or disk is full"),
              "The disk is full.\r\n\r\nSQLite Error 13 - database or disk is full");
    EXPECT_EQ(DescribeFailure(FailureCause::ReadOnly, "x"),
              "The file or its folder is read-only.\r\n\r\nx");
    EXPECT_EQ(DescribeFailure(FailureCause::Locked, "y"),
              "The database is locked by another program.\r\n\r\ny");
    EXPECT_EQ(DescribeFailure(FailureCause::Other, "SQLite Error 1 - no such table: WikiPages"),
              "SQLite Error 1 - no such table: WikiPages");
    EXPECT_EQ(DescribeFailure(SqliteError(SQLITE_READONLY, "attempt to write a readonly database")),
              "The file or its folder is read-only.\r\n\r\n"
              "SQLite Error 8 - attempt to write a readonly database");
}

// A wiki with one ordinary page (10, "Topic", with history) and the special
// pages, opened as the program opens it.
class FailingWriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::AddSpecialPages(wiki);
        wiki.add(test::PageSeed("Topic", "old text with [[Sandbox]]").withId(10));
        wiki.add(test::HistorySeed(10, "Topic", "older text"));
        db = std::make_unique<Database>(wiki.path());
        db->open();
        before = test::AllPages(wiki);
    }

    // The store's answer to the next write on this connection.
    enum class Obstacle { ReadOnly, DiskFull, Locked, Trigger };
    void Raise(Obstacle obstacle)
    {
        switch (obstacle) {
        case Obstacle::ReadOnly:
            db->exec("PRAGMA query_only=1");
            break;
        case Obstacle::DiskFull:
            // No page may be added: what SQLite answers when the disk is full.
            db->exec("PRAGMA max_page_count=1");
            break;
        case Obstacle::Locked:
            holder = std::make_unique<test::WriteLockHolder>(wiki.path());
            break;
        case Obstacle::Trigger:
            wiki.exec("CREATE TRIGGER refuseUpdate BEFORE UPDATE ON WikiPages "
                      "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END;"
                      "CREATE TRIGGER refuseDelete BEFORE DELETE ON WikiPages "
                      "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END;");
            before = test::AllPages(wiki);
            break;
        }
    }

    test::WikiFile wiki;
    std::unique_ptr<Database> db;
    std::unique_ptr<test::WriteLockHolder> holder;
    ScriptedPrompter prompter;
    QString before;
};

struct ObstacleCase {
    const char* what;
    int obstacle;
    const char* cause;    // the sentence the box starts its reason with
    const char* message;  // part of the database's message that follows
    int operations;       // save, rename, delete: how many of them meet it
};

const ObstacleCase kObstacles[] = {
    {"read-only", 0, "The file or its folder is read-only.", "readonly", 3},
    // A rename or delete fits in the pages the file has: only the save
    // needs room.
    {"disk full", 1, "The disk is full.", "full", 1},
    {"locked", 2, "The database is locked by another program.", "locked", 3},
    {"trigger", 3, "", "refused by trigger", 3},
};

TEST_F(FailingWriteTest, SaveRenameAndDeleteNameTheCauseAndChangeNothing)
{
    ScopedPrompter scope(prompter);
    const QString bigText(200000, u'x');  // needs new pages in the file
    for (const ObstacleCase& c : kObstacles) {
        SCOPED_TRACE(c.what);
        wiki.exec("DROP TRIGGER IF EXISTS refuseUpdate; DROP TRIGGER IF EXISTS refuseDelete;");
        holder.reset();
        db = std::make_unique<Database>(wiki.path());
        db->open();
        before = test::AllPages(wiki);
        Raise(static_cast<Obstacle>(c.obstacle));
        prompter.messages.clear();
        // The save's box, the rename's box, Yes to the delete question, its box.
        prompter.messageAnswers = {MessageButton::Ok, MessageButton::Ok, MessageButton::Yes,
                                   MessageButton::Ok};
        prompter.inputAnswers = {QStringLiteral("Subject")};

        const SaveCommandResult save = SaveEditedPage(
            *db, SaveRequest{10, bigText, QStringLiteral("old text with [[Sandbox]]"), "Topic"},
            SaveStamp{"ann", 45000.0});
        EXPECT_FALSE(save.save.saved);
        if (c.operations == 3) {
            EXPECT_EQ(RenameShownPage(*db, "10", "Topic"), RenameOutcome::Failed);
            EXPECT_EQ(DeleteShownPage(*db, "10", "Topic"), DeleteOutcome::Failed);
        }

        const std::vector<MessageBoxRequest> boxes = [&] {
            std::vector<MessageBoxRequest> failures;
            for (const MessageBoxRequest& box : prompter.messages)
                if (box.caption != "Confirm Delete")
                    failures.push_back(box);
            return failures;
        }();
        ASSERT_EQ(boxes.size(), std::size_t(c.operations));
        const char* captions[] = {"Unable to save edits", "Unable to rename page", "Delete Error"};
        const char* openings[] = {"Unable to save edits. ", "", "Unable to delete the page:\r\n   \"Topic\"\r\n\r\n"};
        for (int i = 0; i < c.operations; ++i) {
            SCOPED_TRACE(captions[i]);
            EXPECT_EQ(boxes[i].caption, captions[i]);
            const QString expectedStart = QString::fromUtf8(openings[i]) + QString::fromUtf8(c.cause);
            EXPECT_TRUE(boxes[i].text.startsWith(expectedStart)) << boxes[i].text.toStdString();
            EXPECT_TRUE(boxes[i].text.contains("SQLite Error")) << boxes[i].text.toStdString();
            EXPECT_TRUE(boxes[i].text.contains(c.message)) << boxes[i].text.toStdString();
        }
        holder.reset();
        db.reset();
        EXPECT_EQ(test::AllPages(wiki), before);
        EXPECT_EQ(wiki.scalar("PRAGMA integrity_check"), "ok");
    }
}

TEST_F(FailingWriteTest, AConnectionOpenedReadOnlyReadsButNeverWrites)
{
    db->close();
    db->setReadOnly(true);
    Statement read(*db, "SELECT WikiWord FROM WikiPages WHERE wiki_id=10");
    ASSERT_TRUE(read.step());
    EXPECT_EQ(read.columnText(0), "Topic");
    const SaveResult save =
        SaveEdits(*db, SaveRequest{10, "new", "old text with [[Sandbox]]", "Topic"}, SaveStamp{"ann", 45000.0});
    EXPECT_FALSE(save.saved);
    EXPECT_TRUE(save.error.startsWith("The file or its folder is read-only.\r\n\r\nSQLite Error 8"))
        << save.error.toStdString();
    EXPECT_EQ(test::AllPages(wiki), before);
}

}  // namespace
}  // namespace quorvel
