// The daily backup: its name, its folder, the refusals, and that a file
// under a backup name is always a whole, checked copy.
#include "PageManagementTestSupport.h"
#include "support/ScriptedPrompter.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "wiki/BackupDatabase.h"
#include "wiki/messages/MaintenanceMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <sqlite3.h>
#include <unistd.h>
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
    EXPECT_EQ(lastMessage(), BackupAbortedMessage());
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

TEST_F(BackupTest, TheCheckOfTheCopyCanBeCancelledToo)
{
    wiki.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
              "INSERT INTO WikiPages (WikiWord, Content) SELECT 'Page ' || i, hex(randomblob(700)) FROM n");
    const QByteArray wikiBefore = FileBytes(wiki.path());
    int pages = 0;
    {
        Statement count(*db, "PRAGMA page_count");
        count.step();
        pages = count.columnInt(0);
    }
    // The copy asks after every step but its last; any later question comes
    // from the check that reads the whole copy, which the user can stop too.
    const int copySteps = (pages + kBackupPagesPerStep - 1) / kBackupPagesPerStep - 1;
    int asked = 0;
    const BackupResult result = BackupDatabaseTo(*db, backups.path(), day, [&] { return ++asked <= copySteps; });
    EXPECT_EQ(result.status, BackupResult::Cancelled);
    EXPECT_EQ(asked, copySteps + 1);
    EXPECT_EQ(FilesIn(backups.path()), QStringList());
    EXPECT_EQ(FileBytes(wiki.path()), wikiBefore);
}

TEST_F(BackupTest, TheWikisOwnFolderIsRefused)
{
    const QStringList before = FilesIn(wiki.folder());
    for (const QString& folder : {wiki.folder(), wiki.folder() + "/", wiki.folder() + "/."}) {
        EXPECT_EQ(run(folder), BackupOutcome::SameFolder) << folder.toStdString();
        EXPECT_EQ(lastMessage(), BackupSameFolderMessage());
    }
    EXPECT_EQ(FilesIn(wiki.folder()), before);
}

TEST_F(BackupTest, ACopyIntoANewFolderHoldsEveryPage)
{
    wiki.add(test::PageSeed("Caf\u00e9", "na\u00efve text"));
    const QString folder = backups.filePath("new/nested");
    EXPECT_EQ(run(folder), BackupOutcome::Done);
    EXPECT_EQ(lastMessage(), BackupDoneMessage());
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
    EXPECT_EQ(lastMessage(), BackupDuplicateMessage());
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

TEST_F(BackupTest, TheNextBackupRemovesWhatAKilledBackupLeftButNotACopyInProgress)
{
    const QDir folder(backups.path());
    auto write = [&](const QString& name) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half a copy");
    };
    // A killed backup: its temporary copy and journal, nobody holding them.
    write(".quorvel-backup-Ab12Cd");
    write(".quorvel-backup-Ab12Cd-journal");
    // A journal whose copy is gone.
    write(".quorvel-backup-Qq11Rr-journal");
    // A backup still writing (from another program): it holds its copy.
    write(".quorvel-backup-Zz99Yy");
    const int running = ::open(QFile::encodeName(folder.filePath(".quorvel-backup-Zz99Yy")).constData(),
                               O_RDONLY);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX | LOCK_NB), 0);
    // Files of the user that merely look alike.
    write(".quorvel-backup-notes.txt");
    write("notes.txt");

    EXPECT_EQ(BackupDatabaseTo(*db, backups.path(), day).status, BackupResult::Done);
    ::close(running);
    EXPECT_EQ(FilesIn(backups.path()),
              QStringList({".quorvel-backup-Zz99Yy", ".quorvel-backup-notes.txt", "1_5_quorvel.db3",
                           "notes.txt"}));
}

// True while `folder` holds a backup's temporary copy.
bool HoldsTempCopy(const QString& folder)
{
    for (const QString& name : FilesIn(folder))
        if (name.startsWith(".quorvel-backup-") && !name.endsWith("-journal"))
            return true;
    return false;
}

TEST_F(BackupTest, ABackupKilledHalfWayLeavesNoBackupNameAndItsLeftoversGoNextTime)
{
    // Big enough that a copy takes a while.
    for (int i = 0; i < 40; ++i)
        wiki.add(test::PageSeed(QStringLiteral("Big %1").arg(i), QString(250000, QLatin1Char('a' + i % 26))));
    bool killedMidCopy = false;
    for (int attempt = 0; attempt < 10 && !killedMidCopy; ++attempt) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Backs up day after day into the folder until it is killed.
            Database own(wiki.path());
            for (int d = 0;; ++d)
                BackupDatabaseTo(own, backups.path(), QDate(2000, 1, 1).addDays(d));
        }
        // Killed as soon as a copy is being written, or after half a second.
        for (int wait = 0; wait < 500 && !HoldsTempCopy(backups.path()); ++wait)
            ::usleep(1000);
        ::usleep(1000 * (attempt % 3));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        killedMidCopy = HoldsTempCopy(backups.path());
    }
    ASSERT_TRUE(killedMidCopy) << "no backup was caught half way";

    // Every file under a backup name is a whole, checked database.
    for (const QString& name : FilesIn(backups.path())) {
        if (name.startsWith('.'))
            continue;
        sqlite3* copy = nullptr;
        ASSERT_EQ(sqlite3_open_v2(backups.filePath(name).toUtf8().constData(), &copy,
                                  SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(copy, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") << name.toStdString();
        sqlite3_finalize(st);
        sqlite3_close(copy);
    }
    // The next backup clears what the killed one left.
    EXPECT_EQ(BackupDatabaseTo(*db, backups.path(), day).status, BackupResult::Done);
    for (const QString& name : FilesIn(backups.path()))
        EXPECT_FALSE(name.startsWith(".quorvel-backup-")) << name.toStdString();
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
