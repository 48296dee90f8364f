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

// Caption "Unable to rename page", warning: the user cancelled indexing the
// links a rename rewrites, so nothing was renamed.
MessageBoxRequest RenameNotPreparedMessage(const QString& wikiWord);

// Caption "Page renamed", information: the new name and how many links in
// how many pages now carry it.
MessageBoxRequest RenameDoneMessage(const QString& oldWord, const QString& newWord, int links, int pages);

// A title that cannot be written inside a link, refused when a page would
// get it: caption "Unable to rename page" or "Unable to create page", error.
MessageBoxRequest RenameInvalidTitleMessage(const QString& newWord);
MessageBoxRequest CreateInvalidTitleMessage(const QString& wikiWord);

// Caption "Protected page", warning: the special pages cannot be deleted.
MessageBoxRequest DeleteProtectedMessage(const QString& wikiWord);
// Caption "Confirm Delete", error icon, Yes and No with No the default and
// the cancel button, no countdown. When pages link to the page, a last
// line says how many, since their links will lead nowhere.
MessageBoxRequest DeleteConfirmation(const QString& wikiWord, int linkingPages = 0);
// Caption "Delete Error", error: nothing was deleted. `failure`, when
// known, names the cause with the database's message.
MessageBoxRequest DeleteFailedMessage(const QString& wikiWord, const QString& failure = {});

// Caption "WikiWord not found", information.
MessageBoxRequest GoToNotFoundMessage(const QString& answer);

}  // namespace quorvel
