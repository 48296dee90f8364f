/*
 * Builds the main window's boxes: a warning when closing during an edit, the exit question, and
 * the error shown when the wiki file cannot be opened at start.
 */
#include "wiki/messages/MainWindowMessages.h"

#include "wiki/messages/TimedOkMessage.h"

namespace quorvel {

MessageBoxRequest CloseWhileEditingMessage()
{
    return TimedOkMessage(QStringLiteral("Unable to close program"),
                          QStringLiteral("Please save or cancel edits before closing the program."),
                          MessageKind::Warning);
}

MessageBoxRequest ExitConfirmationMessage()
{
    MessageBoxRequest box;
    box.caption = QStringLiteral("Exiting Quorvel");
    box.text = QStringLiteral("Are you sure you want to exit?");
    box.kind = MessageKind::Confirmation;
    box.buttons = MessageButtons::YesNo;
    // With No as both the default and the cancel button, Enter or Escape keep the program running.
    box.defaultButton = MessageButton::No;
    box.cancelButton = MessageButton::No;
    return box;
}

MessageBoxRequest DatabaseOpenFailedMessage(const QString& file, const QString& error)
{
    MessageBoxRequest box;
    box.caption = QStringLiteral("Quorvel");
    // SQLite's own error comes first, then the file name and the steps the user can take.
    box.text = error + QStringLiteral("\r\n\r\nThe wiki file \"") + file
               + QStringLiteral("\" could not be opened. Close any other program that uses it and "
                                "start Quorvel again. If the file is damaged, replace it with a "
                                "backup copy, or move it aside and Quorvel writes a new wiki at "
                                "its next start.");
    box.kind = MessageKind::Error;
    box.buttons = MessageButtons::Ok;
    return box;
}

}  // namespace quorvel
