// Every box of rename, delete, go to, backup and compact: caption, text,
// icon, buttons and countdown.
#include "wiki/messages/MaintenanceMessages.h"
#include "wiki/messages/PageManagementMessages.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(PageManagementMessages, EveryBoxAsTabled)
{
    // Each row pairs a built box with the caption, text, icon and countdown it must carry.
    const struct {
        MessageBoxRequest box;
        const char* caption;
        const char* text;
        MessageKind kind;
        // Backup boxes carry a countdown of 0; every other box in the table carries 10.
        int countdown;
    } cases[] = {
        {RenameProtectedMessage("Home"), "Protected page",
         "The \"Home\" page is protected. It cannot be renamed.", MessageKind::Warning, 10},
        {RenameBlankNameMessage(), "Unable to rename page", "The new name cannot be blank.",
         MessageKind::Warning, 10},
        {RenameNameInUseMessage("Sandbox"), "Unable to rename page",
         "The WikiWord \"Sandbox\" is already being used.", MessageKind::Error, 10},
        {RenameFailedMessage("SQLite Error 5 - database is locked"), "Unable to rename page",
         "SQLite Error 5 - database is locked", MessageKind::Error, 10},
        {DeleteProtectedMessage("What's New"), "Protected page",
         "The \"What's New\" page is protected.  It cannot be deleted.", MessageKind::Warning, 10},
        {DeleteFailedMessage("Old Page"), "Delete Error",
         "Unable to delete the page:\r\n   \"Old Page\"", MessageKind::Error, 10},
        {GoToNotFoundMessage("Nowhere"), "WikiWord not found", "WikiWord \"Nowhere\" not found",
         MessageKind::Information, 10},
        {BackupAbortedMessage(), "Backup aborted", "Database backup aborted by user.",
         MessageKind::Information, 0},
        {BackupSameFolderMessage(), "Backup folder error",
         "Backup folder cannot be the same as original folder.", MessageKind::Error, 0},
        {BackupDoneMessage(), "Backup", "Database backup successful.", MessageKind::Information, 0},
        {BackupDuplicateMessage(), "Duplicate file", "Database has already been backed up today.",
         MessageKind::Warning, 0},
        {BackupFailedMessage("No space left on device"), "Backup error", "No space left on device",
         MessageKind::Error, 0},
        {CompactDoneMessage(40960, 30720), "Compact database",
         "The database has been compacted.\r\n\r\nSize before: 40960 bytes\r\nSize after: 30720 bytes",
         MessageKind::Information, 10},
        {CompactFailedMessage("SQLite Error 5 - database is locked"), "Unable to compact db",
         "SQLite Error 5 - database is locked", MessageKind::Error, 10},
        {CompactNothingToReclaimMessage(40960), "Compact database",
         "The database has no free space to give back; it was left as it is.\r\n\r\n"
         "Size: 40960 bytes",
         MessageKind::Information, 10},
    };
    // Each box must carry exactly its row's caption and text, with a single OK button that is also
    // its default.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.box.caption, QString::fromUtf8(c.caption));
        // Texts must match whole, so the double space in the delete refusal and the CR LF pairs
        // are checked; the rename, backup and compact failure boxes show the given message as
        // their entire text.
        EXPECT_EQ(c.box.text, QString::fromUtf8(c.text));
        EXPECT_EQ(c.box.kind, c.kind);
        EXPECT_EQ(c.box.buttons, MessageButtons::Ok);
        EXPECT_EQ(c.box.effectiveDefault(), MessageButton::Ok);
        EXPECT_EQ(c.box.countdownSeconds, c.countdown);
    }
}

// Unlike the tabled boxes, the confirmation offers Yes and No, uses No as both its default and its
// cancel answer, and has a countdown of 0.
TEST(PageManagementMessages, DeleteConfirmationDefaultsToNoAndNeverTimesOut)
{
    const MessageBoxRequest box = DeleteConfirmation("Old Page");
    EXPECT_EQ(box.caption, "Confirm Delete");
    // The quoted page name sits on its own indented line after a CR LF, followed by the question
    // mark.
    EXPECT_EQ(box.text, "Are you sure you wish to delete the page:\r\n   \"Old Page\"?");
    // The question still carries the Error icon.
    EXPECT_EQ(box.kind, MessageKind::Error);
    EXPECT_EQ(box.buttons, MessageButtons::YesNo);
    EXPECT_EQ(box.effectiveDefault(), MessageButton::No);
    EXPECT_EQ(box.effectiveCancel(), MessageButton::No);
    EXPECT_EQ(box.countdownSeconds, 0);
}

}  // namespace
}  // namespace quorvel
