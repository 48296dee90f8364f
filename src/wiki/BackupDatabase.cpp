#include "wiki/BackupDatabase.h"

#include "interaction/Prompter.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/SteppedCopy.h"
#include "store/StoreError.h"
#include "store/WorkWhileAnswering.h"
#include "wiki/messages/FailureCause.h"
#include "wiki/messages/MaintenanceMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace quorvel {

namespace {

QString SystemMessage(int errorNumber)
{
    return QString::fromStdString(std::system_category().message(errorNumber));
}

// The reason a SQLite call on `db` failed, its cause named first: the
// system's text when the failure came from the file system (a full disk, a
// file too large), else SQLite's own.
QString SqliteFailure(sqlite3* db)
{
    const int systemError = sqlite3_system_errno(db);
    const QString detail = systemError != 0 ? SystemMessage(systemError)
                                            : QString::fromUtf8(sqlite3_errmsg(db));
    return DescribeFailure(CauseOfFailure(sqlite3_extended_errcode(db), systemError), detail);
}

// A failed system call, its cause named first.
QString SystemFailure(int errorNumber)
{
    return DescribeFailure(CauseOfFailure(0, errorNumber), SystemMessage(errorNumber));
}

bool IsBusy(int rc)
{
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

// Two spellings of one folder: the same text, or the same folder on disk.
bool SameFolder(const QString& a, const QString& b)
{
    if (QDir::cleanPath(a) == QDir::cleanPath(b))
        return true;
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

QString EnsureFolder(const QString& folder)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(folder.toStdString()), error);
    if (error)
        return SystemFailure(error.value());
    if (!QFileInfo(folder).isDir())
        return SystemMessage(ENOTDIR);
    return {};
}

// Nothing but "ok" from PRAGMA quick_check on the copy; else what it found.
QString CheckCopy(sqlite3* copy)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(copy, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK)
        return SqliteFailure(copy);
    QStringList findings;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        findings << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    const QString failure = rc == SQLITE_DONE ? QString() : SqliteFailure(copy);
    // Ignored: finalize repeats the step's error, which is already taken.
    sqlite3_finalize(st);
    if (!failure.isEmpty())
        return failure;
    if (findings == QStringList{QStringLiteral("ok")})
        return {};
    return QStringLiteral("The backup copy failed its check: ") + findings.join(QLatin1Char(' '));
}

// Copies the whole database of `source` into the file `target` (empty or
// missing) with SQLite's online backup, then checks the copy. Returns the
// reason of a failure, empty on success.
QString CopyDatabase(sqlite3* source, const QString& target, const std::function<bool()>& keepGoing,
                     bool& cancelled)
{
    sqlite3* copy = nullptr;
    const QByteArray path = QFile::encodeName(target);
    if (sqlite3_open_v2(path.constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr)
        != SQLITE_OK) {
        const QString failure = copy ? SqliteFailure(copy) : QStringLiteral("out of memory");
        sqlite3_close(copy);
        return failure;
    }
    QString failure;
    const int rc = CopyDatabaseInSteps(copy, source, keepGoing, cancelled);
    if (cancelled) {
        sqlite3_close(copy);
        return QStringLiteral("cancelled");
    }
    if (rc != SQLITE_DONE)
        failure = IsBusy(rc) ? DescribeFailure(FailureCause::Locked, QString::fromUtf8(sqlite3_errstr(rc)))
                             : SqliteFailure(copy);
    if (failure.isEmpty()) {
        // The check reads the whole copy, and SQLite walks each table's
        // tree in a single instruction: it runs on a thread of its own
        // (nothing else uses the copy's connection) and Cancel interrupts it.
        const bool stopped = RunWhileAnswering([&] { failure = CheckCopy(copy); }, keepGoing,
                                               [copy] { sqlite3_interrupt(copy); });
        if (stopped) {
            cancelled = true;
            sqlite3_close(copy);
            return QStringLiteral("cancelled");
        }
    }
    if (sqlite3_close(copy) != SQLITE_OK && failure.isEmpty())
        failure = SqliteFailure(copy);
    return failure;
}

// Gives `temp` the name `target` unless a file has that name: a hard link,
// or where the file system has none, a rename that refuses to replace.
// Returns 0 or the system error number (EEXIST: the name is taken).
int NameWithoutReplacing(const QString& temp, const QString& target)
{
    const QByteArray from = QFile::encodeName(temp);
    const QByteArray to = QFile::encodeName(target);
    if (::link(from.constData(), to.constData()) == 0)
        return 0;
    const int linkError = errno;
    if (linkError == EEXIST)
        return EEXIST;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    return errno == EINVAL || errno == ENOSYS ? linkError : errno;
}

// Makes the new directory entry durable.
void SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

const QString kTempPrefix = QStringLiteral(".quorvel-backup-");

// Held on a backup's temporary file while it is being written, so that a
// later backup into the same folder can tell a copy in progress (locked)
// from one a killed backup left behind (the kernel drops the lock with its
// process).
class TempFileGuard {
public:
    explicit TempFileGuard(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        if (fd_ >= 0)
            ::flock(fd_, LOCK_EX | LOCK_NB);
    }
    ~TempFileGuard()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TempFileGuard(const TempFileGuard&) = delete;
    TempFileGuard& operator=(const TempFileGuard&) = delete;

private:
    int fd_;
};

// True when no running backup holds the temporary file `path`.
bool IsAbandoned(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);  // drops the lock again
    return free;
}

// Removes the temporary files (and their journals) of backups into
// `folder` that were killed half way; a backup still writing keeps its own.
void RemoveAbandonedTempFiles(const QString& folder)
{
    static const QRegularExpression kTempName(
        QStringLiteral("^\\.quorvel-backup-[A-Za-z0-9]{6}$"));
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({kTempPrefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!kTempName.match(name).hasMatch())
            continue;
        const QString path = dir.filePath(name);
        if (!IsAbandoned(path))
            continue;
        QFile::remove(path + QStringLiteral("-journal"));
        QFile::remove(path);
    }
    // A journal whose copy is gone already.
    static const QRegularExpression kJournalName(
        QStringLiteral("^\\.quorvel-backup-[A-Za-z0-9]{6}-journal$"));
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        if (kJournalName.match(name).hasMatch() && QFileInfo::exists(path)
            && !QFileInfo::exists(path.chopped(8)))
            QFile::remove(path);
    }
}

BackupResult Failure(QString error)
{
    BackupResult result;
    result.status = BackupResult::Failed;
    result.error = std::move(error);
    return result;
}

}  // namespace

QString BackupFileName(const QDate& day)
{
    return QStringLiteral("%1_%2_quorvel.db3").arg(day.month()).arg(day.day());
}

QString DefaultBackupFolder(const Database& db)
{
    return QFileInfo(db.fileName()).absolutePath() + QStringLiteral("/backup");
}

BackupResult BackupDatabaseTo(Database& db, const QString& folder, const QDate& day,
                              const std::function<bool()>& keepGoing)
{
    BackupResult result;
    if (SameFolder(folder, QFileInfo(db.fileName()).absolutePath())) {
        result.status = BackupResult::SameFolder;
        return result;
    }
    if (const QString error = EnsureFolder(folder); !error.isEmpty())
        return Failure(error);
    RemoveAbandonedTempFiles(folder);

    result.filePath = QDir(folder).filePath(BackupFileName(day));
    if (QFileInfo::exists(result.filePath) || QFileInfo(result.filePath).isSymLink()) {
        result.status = BackupResult::Duplicate;
        return result;
    }

    // The copy is made under a temporary name in the same folder (so it can
    // be linked to its name) and removed with this object on every path.
    QTemporaryFile temp(QDir(folder).filePath(kTempPrefix + QStringLiteral("XXXXXX")));
    if (!temp.open())
        return Failure(DescribeFailure(CauseOfFailure(0, errno), temp.errorString()));
    temp.close();
    const TempFileGuard inProgress(temp.fileName());
    // Temporary files are private to their owner; the backup gets the
    // access rights of the wiki file it copies.
    temp.setPermissions(QFile::permissions(db.fileName()));

    sqlite3* source = nullptr;
    try {
        source = db.handle();
    } catch (const StoreError& error) {
        return Failure(DescribeFailure(error));
    }
    bool cancelled = false;
    const QString failure = CopyDatabase(source, temp.fileName(), keepGoing, cancelled);
    QFile::remove(temp.fileName() + QStringLiteral("-journal"));
    if (cancelled) {
        result.status = BackupResult::Cancelled;
        return result;
    }
    if (!failure.isEmpty())
        return Failure(failure);

    const int nameError = NameWithoutReplacing(temp.fileName(), result.filePath);
    if (nameError == EEXIST) {
        result.status = BackupResult::Duplicate;
        return result;
    }
    if (nameError != 0)
        return Failure(SystemFailure(nameError));
    SyncFolder(folder);
    result.status = BackupResult::Done;
    return result;
}

BackupOutcome RunBackup(Database& db, const QDate& day)
{
    const FolderChoice choice =
        CurrentPrompter().chooseFolder(QStringLiteral("Select backup folder"), DefaultBackupFolder(db));
    switch (choice.status) {
    case FolderChoice::Status::Cancelled:
        ShowMessage(BackupAbortedMessage());
        return BackupOutcome::Cancelled;
    case FolderChoice::Status::Failed:
        ShowMessage(BackupFolderNotCreatedMessage(choice.folder, choice.error));
        return BackupOutcome::Failed;
    case FolderChoice::Status::Chosen:
        break;
    }
    BackupResult result;
    {
        const std::unique_ptr<ProgressBox> box = CurrentPrompter().startProgress(BackupProgress());
        result = BackupDatabaseTo(db, choice.folder, day, [&] { return box->keepGoing(); });
    }
    switch (result.status) {
    case BackupResult::Cancelled:
        return BackupOutcome::Cancelled;
    case BackupResult::Done:
        ShowMessage(BackupDoneMessage());
        return BackupOutcome::Done;
    case BackupResult::SameFolder:
        ShowMessage(BackupSameFolderMessage());
        return BackupOutcome::SameFolder;
    case BackupResult::Duplicate:
        ShowMessage(BackupDuplicateMessage());
        return BackupOutcome::Duplicate;
    case BackupResult::Failed:
        break;
    }
    ShowMessage(BackupFailedMessage(result.error));
    return BackupOutcome::Failed;
}

}  // namespace quorvel
