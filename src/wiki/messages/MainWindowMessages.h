// The message boxes of the main window's start and stop.
#pragma once

#include "interaction/Prompter.h"

namespace quorvel {

// Closing while a page is being edited.
MessageBoxRequest CloseWhileEditingMessage();
// Confirming the exit.
MessageBoxRequest ExitConfirmationMessage();
// The wiki file could not be opened at start: SQLite's error, the file and
// what the user can do about it.
MessageBoxRequest DatabaseOpenFailedMessage(const QString& file, const QString& error);

}  // namespace quorvel
