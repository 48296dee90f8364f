// The main window's own message boxes, exactly as the user sees them.
#include "wiki/messages/MainWindowMessages.h"
#include "wiki/messages/MessageCountdown.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(MainWindowMessages, CaptionsTextsKindsButtonsAndCountdowns)
{
    const struct {
        MessageBoxRequest box;
        const char* caption;
        QString text;
        MessageKind kind;
        MessageButtons buttons;
        MessageButton defaultButton, cancelButton;
        int countdown;
    } cases[] = {
        // Closing while editing warns and counts down; the window stays.
        {CloseWhileEditingMessage(), "Unable to close program",
         "Please save or cancel edits before closing the program.", MessageKind::Warning,
         MessageButtons::Ok, MessageButton::Ok, MessageButton::Ok, kMessageCountdownSeconds},
        // Enter or Escape on the exit question keeps the program running.
        {ExitConfirmationMessage(), "Exiting Quorvel", "Are you sure you want to exit?",
         MessageKind::Confirmation, MessageButtons::YesNo, MessageButton::No, MessageButton::No, 0},
        // A wiki file that cannot be opened: SQLite's words, the file, the way out.
        {DatabaseOpenFailedMessage(QStringLiteral("/home/ann/wiki/quorvel.db3"),
                                   QStringLiteral("SQLite Error 26 - file is not a database")),
         "Quorvel",
         "SQLite Error 26 - file is not a database\r\n\r\nThe wiki file "
         "\"/home/ann/wiki/quorvel.db3\" could not be opened. Close any other program that uses "
         "it and start Quorvel again. If the file is damaged, replace it with a backup copy, or "
         "move it aside and Quorvel writes a new wiki at its next start.",
         MessageKind::Error, MessageButtons::Ok, MessageButton::Ok, MessageButton::Ok, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.box.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(c.box.text, c.text);
        EXPECT_EQ(c.box.kind, c.kind);
        EXPECT_EQ(c.box.buttons, c.buttons);
        EXPECT_EQ(c.box.effectiveDefault(), c.defaultButton);
        EXPECT_EQ(c.box.effectiveCancel(), c.cancelButton);
        EXPECT_EQ(c.box.countdownSeconds, c.countdown);
    }
    EXPECT_EQ(kMessageCountdownSeconds, 10);
}

}  // namespace
}  // namespace quorvel
