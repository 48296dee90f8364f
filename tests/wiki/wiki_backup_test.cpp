// The daily backup: its name, its folder, the refusals, and that a file
// under a backup name is always a whole, checked copy.
#include "PageManagementTestSupport.h"
#include "support/ScriptedPrompter.h"
#include "store/Database.h"
#include "wiki/BackupDatabase.h"
#include "wiki/messages/MaintenanceMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace quorvel {
namespace {

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

class BackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(backups.isValid());
        db = std::make_unique<Database>(wiki.path());
        db->open();  // the program holds the wiki open while it backs up
    }

    BackupOutcome run(std::optional<QString> folder)
    {
        prompter.folderAnswers.push_back(folder ? FolderChoice::Chosen(*folder)
                                                : FolderChoice::Cancelled());
        ScopedPrompter scope(prompter);
        return RunBackup(*db, day);
    }

    const MessageBoxRequest& lastMessage() const { return prompter.messages.back(); }

    test::WikiFile wiki{test::WikiFile::Start::Template};
    std::unique_ptr<Database> db;
    QTemporaryDir backups;
    ScriptedPrompter prompter;
    QDate day{2024, 1, 5};
};

TEST(BackupFileName, MonthAndDayWithoutLeadingZeros)
{
    EXPECT_EQ(BackupFileName(QDate(2024, 1, 5)), "1_5_quorvel.db3");
    EXPECT_EQ(BackupFileName(QDate(2023, 12, 25)), "12_25_quorvel.db3");
    EXPECT_EQ(BackupFileName(QDate(2021, 10, 1)), "10_1_quorvel.db3");
}

TEST_F(BackupTest, CancellingTheChooserIsReportedAndWritesNothing)
{
    EXPECT_EQ(run(std::nullopt), BackupOutcome::Cancelled);
    ASSERT_EQ(prompter.folders.size(), 1u);
    EXPECT_EQ(prompter.folders[0].startFolder, QDir(wiki.folder()).filePath("backup"));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(lastMessage().text, "Database backup aborted by user.");
    EXPECT_FALSE(QFileInfo::exists(QDir(wiki.folder()).filePath("backup")));
}

TEST_F(BackupTest, ACancelInTheProgressBoxLeavesTheFolderAsItWas)
{
    // More pages than one step copies.
    wiki.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
              "INSERT INTO WikiPages (WikiWord, Content) SELECT 'Page ' || i, hex(randomblob(700)) FROM n");
    const QByteArray wikiBefore = FileBytes(wiki.path());
    prompter.cancelProgressAfterSteps = 1;
    EXPECT_EQ(run(backups.path()), BackupOutcome::Cancelled);
    EXPECT_EQ(prompter.progressSteps, 2);
    ASSERT_EQ(prompter.progresses.size(), 1u);
    EXPECT_EQ(prompter.progresses[0].caption, "Backup");
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(FilesIn(backups.path()), QStringList());
    EXPECT_EQ(FileBytes(wiki.path()), wikiBefore);

    // The next backup goes through, in several steps.
    prompter.cancelProgressAfterSteps = -1;
    EXPECT_EQ(run(backups.path()), BackupOutcome::Done);
    EXPECT_GT(prompter.progressSteps, 3);
    EXPECT_EQ(FilesIn(backups.path()), QStringList{"1_5_quorvel.db3"});
}

TEST_F(BackupTest, TheWikisOwnFolderIsRefused)
{
    const QStringList before = FilesIn(wiki.folder());
    for (const QString& folder : {wiki.folder(), wiki.folder() + "/", wiki.folder() + "/."}) {
        EXPECT_EQ(run(folder), BackupOutcome::SameFolder) << folder.toStdString();
        EXPECT_EQ(lastMessage().caption, "Backup folder error");
    }
    EXPECT_EQ(FilesIn(wiki.folder()), before);
}

TEST_F(BackupTest, ACopyIntoANewFolderHoldsEveryPage)
{
    wiki.add(test::PageSeed("Caf\u00e9", "na\u00efve text"));
    const QString folder = backups.filePath("new/nested");
    EXPECT_EQ(run(folder), BackupOutcome::Done);
    EXPECT_EQ(lastMessage().caption, "Backup");
    EXPECT_EQ(lastMessage().text, "Database backup successful.");
    // Only the backup itself is left in the folder.
    EXPECT_EQ(FilesIn(folder), QStringList{"1_5_quorvel.db3"});
    const QString copy = QDir(folder).filePath("1_5_quorvel.db3");
    EXPECT_EQ(test::AllPages(copy), test::AllPages(wiki));
    EXPECT_FALSE(test::AllPages(copy).isEmpty());
    // Readable like the wiki itself, not private like a temporary file.
    EXPECT_EQ(QFile::permissions(copy), QFile::permissions(wiki.path()));
}

TEST_F(BackupTest, ASecondBackupTheSameDayLeavesTheFirstUntouched)
{
    EXPECT_EQ(run(backups.path()), BackupOutcome::Done);
    const QString first = backups.filePath("1_5_quorvel.db3");
    const QByteArray firstBytes = FileBytes(first);
    wiki.add(test::PageSeed("Later", "written after the first backup"));

    EXPECT_EQ(run(backups.path()), BackupOutcome::Duplicate);
    EXPECT_EQ(lastMessage().caption, "Duplicate file");
    EXPECT_EQ(lastMessage().text, "Database has already been backed up today.");
    EXPECT_EQ(FileBytes(first), firstBytes);
    EXPECT_EQ(FilesIn(backups.path()), QStringList{"1_5_quorvel.db3"});

    // Another day, or another folder the same day, gets its own copy.
    day = QDate(2024, 1, 6);
    EXPECT_EQ(run(backups.path()), BackupOutcome::Done);
    day = QDate(2024, 1, 5);
    EXPECT_EQ(run(backups.filePath("other")), BackupOutcome::Done);
    EXPECT_EQ(FileBytes(first), firstBytes);
}

TEST_F(BackupTest, AFileUnderTodaysNameIsNeverReplaced)
{
    // Last year's backup of the same day, or any other file of that name.
    const QString name = backups.filePath("1_5_quorvel.db3");
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("last year");
    file.close();
    EXPECT_EQ(run(backups.path()), BackupOutcome::Duplicate);
    EXPECT_EQ(FileBytes(name), "last year");
}

TEST_F(BackupTest, AFolderThatIsAFileFailsWithTheSystemsReason)
{
    const QString notAFolder = backups.filePath("plain");
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(run(notAFolder), BackupOutcome::Failed);
    EXPECT_EQ(lastMessage().caption, "Backup error");
    EXPECT_FALSE(lastMessage().text.isEmpty());
    EXPECT_EQ(FilesIn(backups.path()), QStringList{"plain"});
}

TEST_F(BackupTest, AFolderTheChooserCouldNotCreateIsReportedWithItsReason)
{
    const QString folder = backups.filePath("locked/new");
    prompter.folderAnswers.push_back(FolderChoice::Failed(folder, "Permission denied"));
    ScopedPrompter scope(prompter);
    EXPECT_EQ(RunBackup(*db, day), BackupOutcome::Failed);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(lastMessage(), BackupFailedMessage(QStringLiteral("The folder \"%1\" could not be "
                                                                "created: Permission denied")
                                                     .arg(folder)));
    EXPECT_TRUE(FilesIn(backups.path()).isEmpty());
}

// Files of this process may grow to `bytes` only, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(BackupTest, ACopyThatStopsHalfWayLeavesNothingBehind)
{
    wiki.add(test::PageSeed("Big", QString(300000, QLatin1Char('x'))));
    BackupResult result;
    {
        FileSizeLimit full(32 * 1024);
        result = BackupDatabaseTo(*db, backups.path(), day);
    }
    EXPECT_EQ(result.status, BackupResult::Failed);
    EXPECT_EQ(result.error, "File too large");
    EXPECT_TRUE(FilesIn(backups.path()).isEmpty()) << FilesIn(backups.path()).join(' ').toStdString();

    // With room again the backup goes through.
    EXPECT_EQ(BackupDatabaseTo(*db, backups.path(), day).status, BackupResult::Done);
}

TEST_F(BackupTest, ADamagedCopyFailsItsCheckAndIsRemoved)
{
    // Damage the root page of the (empty) history table: the wiki still
    // opens and shows pages, but the copy of it is not a sound database.
    const int root = wiki.count("SELECT rootpage FROM sqlite_master WHERE name='WikiPagesHx'");
    const int pageSize = wiki.count("PRAGMA page_size");
    ASSERT_GT(root, 1);
    db->close();
    {
        QFile file(wiki.path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(qint64(root - 1) * pageSize);
        file.write(QByteArray(1, '\x07'));  // no b-tree page type
    }
    db->open();

    EXPECT_EQ(run(backups.path()), BackupOutcome::Failed);
    EXPECT_EQ(lastMessage().caption, "Backup error");
    // The check either lists what it found or stops at the damage.
    const QString reason = lastMessage().text;
    EXPECT_TRUE(reason.startsWith("The backup copy failed its check:")
                || reason == "database disk image is malformed")
        << reason.toStdString();
    EXPECT_TRUE(FilesIn(backups.path()).isEmpty());
}

}  // namespace
}  // namespace quorvel
