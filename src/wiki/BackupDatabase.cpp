#include "wiki/BackupDatabase.h"

#include "interaction/Prompter.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "wiki/messages/MaintenanceMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace quorvel {

namespace {

QString SystemMessage(int errorNumber)
{
    return QString::fromStdString(std::system_category().message(errorNumber));
}

// The reason a SQLite call on `db` failed: the system's text when the
// failure came from the file system (a full disk, a file too large), else
// SQLite's own.
QString SqliteFailure(sqlite3* db)
{
    const int systemError = sqlite3_system_errno(db);
    if (systemError != 0)
        return SystemMessage(systemError);
    return QString::fromUtf8(sqlite3_errmsg(db));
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
        return QString::fromStdString(error.message());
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
QString CopyDatabase(sqlite3* source, const QString& target)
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
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    if (!backup) {
        failure = SqliteFailure(copy);
    } else {
        int rc = SQLITE_OK;
        for (int attempt = 1; attempt <= kStepAttempts; ++attempt) {
            rc = sqlite3_backup_step(backup, -1);
            if (!IsBusy(rc))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(kStepRetryMilliseconds));
        }
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE)
            failure = IsBusy(rc) ? QString::fromUtf8(sqlite3_errstr(rc)) : SqliteFailure(copy);
    }
    if (failure.isEmpty())
        failure = CheckCopy(copy);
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

BackupResult BackupDatabaseTo(Database& db, const QString& folder, const QDate& day)
{
    BackupResult result;
    if (SameFolder(folder, QFileInfo(db.fileName()).absolutePath())) {
        result.status = BackupResult::SameFolder;
        return result;
    }
    if (const QString error = EnsureFolder(folder); !error.isEmpty())
        return Failure(error);

    result.filePath = QDir(folder).filePath(BackupFileName(day));
    if (QFileInfo::exists(result.filePath) || QFileInfo(result.filePath).isSymLink()) {
        result.status = BackupResult::Duplicate;
        return result;
    }

    // The copy is made under a temporary name in the same folder (so it can
    // be linked to its name) and removed with this object on every path.
    QTemporaryFile temp(QDir(folder).filePath(QStringLiteral(".quorvel-backup-XXXXXX")));
    if (!temp.open())
        return Failure(temp.errorString());
    temp.close();
    // Temporary files are private to their owner; the backup gets the
    // access rights of the wiki file it copies.
    temp.setPermissions(QFile::permissions(db.fileName()));

    sqlite3* source = nullptr;
    try {
        source = db.handle();
    } catch (const StoreError& error) {
        return Failure(QString::fromStdString(error.what()));
    }
    const QString failure = CopyDatabase(source, temp.fileName());
    QFile::remove(temp.fileName() + QStringLiteral("-journal"));
    if (!failure.isEmpty())
        return Failure(failure);

    const int nameError = NameWithoutReplacing(temp.fileName(), result.filePath);
    if (nameError == EEXIST) {
        result.status = BackupResult::Duplicate;
        return result;
    }
    if (nameError != 0)
        return Failure(SystemMessage(nameError));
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
    const BackupResult result = BackupDatabaseTo(db, choice.folder, day);
    switch (result.status) {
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
