// The daily backup copy of the wiki file into a folder the user picks. The
// copy is taken with SQLite's online backup into a temporary file beside
// the target, checked, and only then given its name, never replacing a file
// that has it: a file under a backup name is always a whole, checked
// database.
#pragma once

#include "store/SteppedCopy.h"

#include <QDate>
#include <QString>

#include <functional>

namespace quorvel {

class Database;

// month "_" day "_quorvel.db3", without leading zeros ("1_5_quorvel.db3").
// The year is not part of it: one backup per folder and calendar day.
QString BackupFileName(const QDate& day);

// The folder "backup" in the folder that holds the wiki file.
QString DefaultBackupFolder(const Database& db);

struct BackupResult {
    enum Status {
        Done,        // `filePath` holds the checked copy
        SameFolder,  // the folder holds the wiki file itself; nothing written
        Duplicate,   // a file has today's name already; left untouched
        Failed,      // nothing left behind; `error` says why
        Cancelled,   // stopped by the user; nothing left behind
    };
    Status status = Failed;
    QString filePath;  // the backup file's full name
    QString error;
};

// Backs the open wiki up into `folder` (created with its parents when
// missing) under the name for `day`. The copy runs in steps; `keepGoing`
// is asked between them, and false stops it with nothing left behind.
BackupResult BackupDatabaseTo(Database& db, const QString& folder, const QDate& day,
                              const std::function<bool()>& keepGoing = {});

// Pages of the wiki file copied per step of a backup.
constexpr int kBackupPagesPerStep = kCopyPagesPerStep;

enum class BackupOutcome { Cancelled, SameFolder, Duplicate, Failed, Done };

// The whole backup command: the folder chooser on the default folder, the
// backup with the progress box, and the box that reports the outcome,
// through the current prompter. A cancel in the progress box shows nothing
// more.
BackupOutcome RunBackup(Database& db, const QDate& day = QDate::currentDate());

}  // namespace quorvel
