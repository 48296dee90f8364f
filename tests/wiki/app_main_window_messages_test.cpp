// The main window's own message boxes, exactly as the user sees them.
#include "wiki/messages/MainWindowMessages.h"
#include "wiki/messages/MessageCountdown.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(MainWindowMessages, CloseWhileEditingWarnsWithACountdown)
{
    const MessageBoxRequest box = CloseWhileEditingMessage();
    EXPECT_EQ(box.caption, QStringLiteral("Unable to close program"));
    EXPECT_EQ(box.text, QStringLiteral("Please save or cancel edits before closing the program."));
    EXPECT_EQ(box.kind, MessageKind::Warning);
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    EXPECT_EQ(box.effectiveDefault(), MessageButton::Ok);
    EXPECT_EQ(box.countdownSeconds, kMessageCountdownSeconds);
}

TEST(MainWindowMessages, ExitConfirmationDefaultsToNo)
{
    const MessageBoxRequest box = ExitConfirmationMessage();
    EXPECT_EQ(box.caption, QStringLiteral("Exiting Quorvel"));
    EXPECT_EQ(box.text, QStringLiteral("Are you sure you want to exit?"));
    EXPECT_EQ(box.kind, MessageKind::Confirmation);
    EXPECT_EQ(box.buttons, MessageButtons::YesNo);
    EXPECT_EQ(box.effectiveDefault(), MessageButton::No);
    EXPECT_EQ(box.effectiveCancel(), MessageButton::No);
    EXPECT_EQ(box.countdownSeconds, 0);
}

TEST(MainWindowMessages, DatabaseOpenFailureNamesTheFileAndTheWayOut)
{
    const MessageBoxRequest box = DatabaseOpenFailedMessage(
        QStringLiteral("/home/ann/wiki/quorvel.db3"),
        QStringLiteral("SQLite Error 26 - file is not a database"));
    EXPECT_EQ(box.caption, QStringLiteral("Quorvel"));
    EXPECT_EQ(box.text,
              QStringLiteral("SQLite Error 26 - file is not a database\r\n\r\nThe wiki file "
                             "\"/home/ann/wiki/quorvel.db3\" could not be opened. Close any other "
                             "program that uses it and start Quorvel again. If the file is "
                             "damaged, replace it with a backup copy, or move it aside and "
                             "Quorvel writes a new wiki at its next start."));
    EXPECT_EQ(box.kind, MessageKind::Error);
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    EXPECT_EQ(box.effectiveDefault(), MessageButton::Ok);
    EXPECT_EQ(box.countdownSeconds, 0);
}

}  // namespace
}  // namespace quorvel
