// Compacting the wiki file: pages kept, the file no larger, a lock reported
// with nothing changed.
#include "PageManagementTestSupport.h"
#include "support/ScriptedPrompter.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "wiki/CompactDatabase.h"
#include "wiki/messages/FailureCause.h"
#include "wiki/messages/MaintenanceMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quorvel {
namespace {

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CompactTest : public ::testing::Test {
protected:
    CompactResult run()
    {
        Database db(wiki.path());
        ScopedPrompter scope(prompter);
        return RunCompact(db);
    }

    test::WikiFile wiki{test::WikiFile::Start::Template};
    ScriptedPrompter prompter;
};

TEST_F(CompactTest, FreedSpaceIsGivenBackAndThePagesStay)
{
    const std::int32_t big = wiki.add(test::PageSeed("Big", QString(200000, QLatin1Char('x'))));
    wiki.exec("DELETE FROM WikiPages WHERE wiki_id=" + std::to_string(big));
    const QString pages = test::AllPages(wiki);
    const qint64 size = QFileInfo(wiki.path()).size();

    const CompactResult result = run();
    EXPECT_TRUE(result.compacted);
    EXPECT_EQ(result.sizeBefore, size);
    EXPECT_EQ(result.sizeAfter, QFileInfo(wiki.path()).size());
    EXPECT_LT(result.sizeAfter, size - 150000);
    EXPECT_EQ(test::AllPages(wiki), pages);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], CompactDoneMessage(result.sizeBefore, result.sizeAfter));

    // Compacting a compact file changes neither its pages nor its size.
    const CompactResult again = run();
    EXPECT_TRUE(again.compacted);
    EXPECT_EQ(again.sizeAfter, again.sizeBefore);
    EXPECT_EQ(test::AllPages(wiki), pages);
}

TEST_F(CompactTest, NoJournalIsLeftAndTheConnectionWritesAsBefore)
{
    // The copy's journal is kept through the commit and shortened
    // afterwards: once the compact is done it must be gone, and the
    // connection back in the mode that deletes it after each write.
    const std::int32_t big = wiki.add(test::PageSeed("Big", QString(300000, QLatin1Char('x'))));
    wiki.exec("DELETE FROM WikiPages WHERE wiki_id=" + std::to_string(big));
    Database db(wiki.path());
    const CompactResult result = CompactDatabase(db, [] { return true; });
    ASSERT_TRUE(result.rewritten) << result.error.toStdString();
    const QString journal = wiki.path() + QStringLiteral("-journal");
    EXPECT_FALSE(QFileInfo::exists(journal));
    {
        Statement mode(db, "PRAGMA journal_mode");
        ASSERT_TRUE(mode.step());
        EXPECT_EQ(mode.columnText(0), "delete");
    }
    db.exec("UPDATE WikiPages SET Content='after' WHERE WikiWord='Home'");
    EXPECT_FALSE(QFileInfo::exists(journal));
    EXPECT_EQ(wiki.count("SELECT count(*) FROM WikiPages WHERE Content='after'"), 1);
    EXPECT_EQ(wiki.count("SELECT count(*) FROM pragma_integrity_check WHERE integrity_check='ok'"), 1);
}

TEST_F(CompactTest, ALockHeldByAnotherProgramChangesNothingAndIsReported)
{
    wiki.add(test::PageSeed("Big", QString(50000, QLatin1Char('x'))));
    wiki.exec("DELETE FROM WikiPages WHERE WikiWord='Big'");
    const QByteArray before = FileBytes(wiki.path());
    test::WriteLockHolder other(wiki.path());
    const CompactResult result = run();
    other.release();
    EXPECT_FALSE(result.compacted);
    EXPECT_TRUE(result.error.contains("database is locked")) << result.error.toStdString();
    // The box names the cause in the user's words before the database's message.
    EXPECT_TRUE(result.error.startsWith(FailureCauseText(FailureCause::Locked))) << result.error.toStdString();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], CompactFailedMessage(result.error));
    EXPECT_EQ(FileBytes(wiki.path()), before);
}

TEST_F(CompactTest, AFileWithoutFreeSpaceIsNotRewritten)
{
    // A fresh copy of the template, once opened (which adds its indexes),
    // has no free page.
    Database(wiki.path()).open();
    const QByteArray before = FileBytes(wiki.path());
    const CompactResult result = run();
    EXPECT_TRUE(result.compacted);
    EXPECT_FALSE(result.rewritten);
    EXPECT_EQ(FileBytes(wiki.path()), before);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], CompactNothingToReclaimMessage(before.size()));
}

TEST_F(CompactTest, CancelLeavesTheFileAsItWasAndSaysNothing)
{
    wiki.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
              "INSERT INTO WikiPages (WikiWord, Content) SELECT 'Page ' || i, hex(randomblob(700)) FROM n");
    wiki.exec("DELETE FROM WikiPages WHERE wiki_id % 2 = 0 AND wiki_id > 3");
    Database(wiki.path()).open();
    const QByteArray before = FileBytes(wiki.path());
    prompter.cancelProgressAfterSteps = 1;
    const CompactResult result = run();
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.compacted);
    EXPECT_GE(prompter.progressSteps, 2);
    ASSERT_EQ(prompter.progresses.size(), 1u);
    EXPECT_EQ(prompter.progresses[0].caption, "Compact database");
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(FileBytes(wiki.path()), before);
}

TEST_F(CompactTest, ACancelWhileTheCompactedCopyIsPutInPlaceLeavesTheFileAsItWas)
{
    wiki.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
              "INSERT INTO WikiPages (WikiWord, Content) SELECT 'Page ' || i, hex(randomblob(700)) FROM n");
    wiki.exec("DELETE FROM WikiPages WHERE wiki_id % 2 = 0 AND wiki_id > 3");
    Database db(wiki.path());
    db.open();
    const QByteArray before = FileBytes(wiki.path());
    const QString journal = wiki.path() + QStringLiteral("-journal");
    // The wiki gets a journal only once the compacted pages are written over
    // it: the first question then comes from that last part of the work.
    bool askedWhileWriting = false;
    const CompactResult result = CompactDatabase(db, [&] {
        askedWhileWriting = QFileInfo::exists(journal);
        return !askedWhileWriting;
    });
    EXPECT_TRUE(askedWhileWriting);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.compacted);
    EXPECT_EQ(FileBytes(wiki.path()), before);
    EXPECT_EQ(QDir(QFileInfo(wiki.path()).absolutePath())
                  .entryList({QStringLiteral(".quorvel-compact-*")}, QDir::Files | QDir::Hidden),
              QStringList());
}

}  // namespace
}  // namespace quorvel
