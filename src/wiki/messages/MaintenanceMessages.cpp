/*
 * Builds the boxes and progress requests of backup and compaction. OkBox turns a Latin-1 caption
 * into an OK box. The backup boxes pass no countdown, while the compact boxes pass
 * kMessageCountdownSeconds. Each of the two progress functions returns a caption and a status
 * text.
 */
#include "wiki/messages/MaintenanceMessages.h"

#include "wiki/messages/MessageCountdown.h"
#include "wiki/messages/TimedOkMessage.h"

namespace quorvel {

namespace {

MessageBoxRequest OkBox(const char* caption, const QString& text, MessageKind kind,
                        int countdownSeconds = 0)
{
    // Captions here are Latin-1 literals, and the countdown defaults to 0.
    return OkMessage(QString::fromLatin1(caption), text, kind, countdownSeconds);
}

}  // namespace

MessageBoxRequest BackupAbortedMessage()
{
    return OkBox("Backup aborted", QStringLiteral("Database backup aborted by user."),
                 MessageKind::Information);
}

MessageBoxRequest BackupSameFolderMessage()
{
    return OkBox("Backup folder error",
                 QStringLiteral("Backup folder cannot be the same as original folder."),
                 MessageKind::Error);
}

MessageBoxRequest BackupDoneMessage()
{
    return OkBox("Backup", QStringLiteral("Database backup successful."),
                 MessageKind::Information);
}

MessageBoxRequest BackupDuplicateMessage()
{
    return OkBox("Duplicate file", QStringLiteral("Database has already been backed up today."),
                 MessageKind::Warning);
}

MessageBoxRequest BackupFailedMessage(const QString& reason)
{
    return OkBox("Backup error", reason, MessageKind::Error);
}

MessageBoxRequest BackupFolderNotCreatedMessage(const QString& folder, const QString& reason)
{
    // The folder error reuses the backup error box, so it carries the caption "Backup error", with
    // %1 and %2 filled by a single arg call.
    return BackupFailedMessage(
        QStringLiteral("The folder \"%1\" could not be created: %2").arg(folder, reason));
}

// Two separate arg calls fill %1 and then %2, so sizes 2048 and 1024 give "Size before: 2048
// bytes" and "Size after: 1024 bytes".
MessageBoxRequest CompactDoneMessage(qint64 sizeBefore, qint64 sizeAfter)
{
    return OkBox("Compact database",
                 QStringLiteral("The database has been compacted.\r\n\r\nSize before: %1 bytes"
                                "\r\nSize after: %2 bytes")
                     .arg(sizeBefore)
                     .arg(sizeAfter),
                 MessageKind::Information, kMessageCountdownSeconds);
}

MessageBoxRequest CompactFailedMessage(const QString& errorText)
{
    return OkBox("Unable to compact db", errorText, MessageKind::Error, kMessageCountdownSeconds);
}

// Same caption and countdown as CompactDoneMessage, but the text gives a single size.
MessageBoxRequest CompactNothingToReclaimMessage(qint64 size)
{
    return OkBox("Compact database",
                 QStringLiteral("The database has no free space to give back; it was left as it is."
                                "\r\n\r\nSize: %1 bytes")
                     .arg(size),
                 MessageKind::Information, kMessageCountdownSeconds);
}

ProgressRequest BackupProgress()
{
    // Brace-initialises ProgressRequest in the order of its members: caption first, then the
    // status text.
    return {QStringLiteral("Backup"), QStringLiteral("Copying the database...")};
}

ProgressRequest CompactProgress()
{
    return {QStringLiteral("Compact database"), QStringLiteral("Compacting the database...")};
}

}  // namespace quorvel
