// The message boxes of backing up and compacting the database file.
#pragma once

#include "interaction/Prompter.h"

#include <QString>
#include <QtGlobal>

namespace quorvel {

// Backup boxes: OK, no countdown.
// Caption "Backup aborted", information: the folder chooser was cancelled.
MessageBoxRequest BackupAbortedMessage();
// Caption "Backup folder error", error: the chosen folder holds the wiki.
MessageBoxRequest BackupSameFolderMessage();
// Caption "Backup", information.
MessageBoxRequest BackupDoneMessage();
// Caption "Duplicate file", warning: today's backup file is there already.
MessageBoxRequest BackupDuplicateMessage();
// Caption "Backup error", error, with the reason of the failure.
MessageBoxRequest BackupFailedMessage(const QString& reason);
// The same box when the folder typed in the chooser could not be created:
// the folder and the system's reason.
MessageBoxRequest BackupFolderNotCreatedMessage(const QString& folder, const QString& reason);

// Caption "Compact database", information, closing after the usual
// countdown: the file size before and after.
MessageBoxRequest CompactDoneMessage(qint64 sizeBefore, qint64 sizeAfter);
// Caption "Unable to compact db", error, closing after the usual countdown,
// with the database's error text.
MessageBoxRequest CompactFailedMessage(const QString& errorText);

// Caption "Compact database", information, closing after the usual
// countdown: the file had no free space, so it was not rewritten.
MessageBoxRequest CompactNothingToReclaimMessage(qint64 size);

// The progress box while backing up.
ProgressRequest BackupProgress();

// The progress box while compacting.
ProgressRequest CompactProgress();

}  // namespace quorvel
