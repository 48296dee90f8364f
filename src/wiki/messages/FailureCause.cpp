/*
 * Turns a store failure into text for the user. CauseOfFailure maps a SQLite result code, and for
 * file-system codes the system error number, to a FailureCause. FailureCauseText gives the
 * sentence for that cause, and DescribeFailure puts this sentence above the database's own
 * message.
 */
#include "wiki/messages/FailureCause.h"

#include "store/StoreError.h"

#include <sqlite3.h>

#include <cerrno>

namespace quorvel {

namespace {

bool IsReadOnlyErrno(int systemErrno)
{
    // Read-only file systems and missing permissions are reported alike, as ReadOnly.
    return systemErrno == EROFS || systemErrno == EACCES || systemErrno == EPERM;
}

bool IsNoSpaceErrno(int systemErrno)
{
    return systemErrno == ENOSPC || systemErrno == EDQUOT;
}

}  // namespace

FailureCause CauseOfFailure(int sqliteCode, int systemErrno)
{
    // Masking keeps the primary code of an extended code: SQLITE_IOERR_WRITE (778) becomes 10,
    // SQLITE_IOERR, and SQLITE_BUSY_SNAPSHOT (517) becomes 5, SQLITE_BUSY.
    switch (sqliteCode & 0xff) {
    case SQLITE_READONLY:
        return FailureCause::ReadOnly;
    case SQLITE_FULL:
        return FailureCause::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return FailureCause::Locked;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_OK:  // not from SQLite at all: a plain system failure
        // The system's error number is only looked at for failures that
        // come from the file system; for others it may be left over from
        // an earlier call.
        if (IsNoSpaceErrno(systemErrno))
            return FailureCause::DiskFull;
        // An errno of 0 matches neither test and gives Other.
        if (IsReadOnlyErrno(systemErrno))
            return FailureCause::ReadOnly;
        return FailureCause::Other;
    default:
        return FailureCause::Other;
    }
}

QString FailureCauseText(FailureCause cause)
{
    switch (cause) {
    case FailureCause::ReadOnly:
        return QStringLiteral("The file or its folder is read-only.");
    case FailureCause::DiskFull:
        return QStringLiteral("The disk is full.");
    case FailureCause::Locked:
        return QStringLiteral("The database is locked by another program.");
    case FailureCause::Other:
        break;
    }
    return {};
}

QString DescribeFailure(FailureCause cause, const QString& detail)
{
    const QString sentence = FailureCauseText(cause);
    if (sentence.isEmpty())
        return detail;
    if (detail.isEmpty())
        return sentence;
    // For example, "The disk is full.", then a blank line, then the SQLite message.
    return sentence + QStringLiteral("\r\n\r\n") + detail;
}

QString DescribeFailure(const StoreError& error)
{
    const QString detail = QString::fromUtf8(error.what());
    // dynamic_cast yields null for any other StoreError, which then skips the cause sentence.
    if (const auto* sqlite = dynamic_cast<const SqliteError*>(&error))
        return DescribeFailure(CauseOfFailure(sqlite->code(), sqlite->systemErrno()), detail);
    return detail;
}

}  // namespace quorvel
