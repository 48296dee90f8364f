// Why a write to the wiki failed, in the user's words. Save, rename, delete
// and backup failures all pass through here, so each box names the same
// causes in the same way and adds the database's own message below.
#pragma once

#include <QString>

namespace quorvel {

class StoreError;

enum class FailureCause {
    ReadOnly,  // the file, its folder or the file system cannot be written
    DiskFull,  // no space left on the disk, or the quota is used up
    Locked,    // another program holds a lock on the database
    Other,     // none of these: only the database's message can tell
};

// The cause behind a SQLite result code (extended codes are reduced to
// their primary code) and the operating system's error number (0: none).
FailureCause CauseOfFailure(int sqliteCode, int systemErrno);

// One sentence naming the cause ("The disk is full."); empty for Other.
QString FailureCauseText(FailureCause cause);

// The cause sentence, a blank line and `detail` (the database's or the
// system's message); only `detail` when the cause is unknown.
QString DescribeFailure(FailureCause cause, const QString& detail);

// The same for an error the store raised: a SqliteError with its code and
// system error number, any other store error by its message alone.
QString DescribeFailure(const StoreError& error);

}  // namespace quorvel
