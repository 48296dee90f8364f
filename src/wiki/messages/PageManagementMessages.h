// The message boxes of renaming, deleting and going to a page.
#pragma once

#include "interaction/Prompter.h"

#include <QString>

namespace quorvel {

// Caption "Protected page", warning: the special pages cannot be renamed.
MessageBoxRequest RenameProtectedMessage(const QString& wikiWord);
// Caption "Unable to rename page", warning: the answer held no name.
MessageBoxRequest RenameBlankNameMessage();
// Caption "Unable to rename page", error: another page (or this one) has
// the name already.
MessageBoxRequest RenameNameInUseMessage(const QString& newWord);
// Caption "Unable to rename page", error, with the database's error text:
// the rename was rolled back.
MessageBoxRequest RenameFailedMessage(const QString& errorText);

// Caption "Protected page", warning: the special pages cannot be deleted.
MessageBoxRequest DeleteProtectedMessage(const QString& wikiWord);
// Caption "Confirm Delete", error icon, Yes and No with No the default and
// the cancel button, no countdown.
MessageBoxRequest DeleteConfirmation(const QString& wikiWord);
// Caption "Delete Error", error: nothing was deleted.
MessageBoxRequest DeleteFailedMessage(const QString& wikiWord);

// Caption "WikiWord not found", information.
MessageBoxRequest GoToNotFoundMessage(const QString& answer);

}  // namespace quorvel
