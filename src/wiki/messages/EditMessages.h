// The message boxes of editing: the two that stop a save, and the two that
// report an editor search or replace without a match.
#pragma once

#include "interaction/Prompter.h"

#include <QString>

namespace quorvel {

// A link with a blank right inside its brackets; error, OK, 10 s countdown.
MessageBoxRequest LinkFormatMessage();

// The save could not be written; error, OK, 10 s countdown. `failure`
// names the cause with the database's message (DescribeFailure); without
// one the box gives the usual guesses.
MessageBoxRequest SaveFailureMessage(const QString& failure = {});

// The three questions of a save that found the page no longer as editing
// began: confirmation, Yes and No, Yes the default, No (go on editing) the
// cancel button, no countdown. Yes loses nothing either way: another
// program's text is kept in the page history (the Sandbox keeps none, and
// its box says the other text is replaced).
MessageBoxRequest PageChangedQuestion(const QString& title, bool keepsHistory);
MessageBoxRequest PageDeletedQuestion(const QString& title);
MessageBoxRequest TitleTakenQuestion(const QString& title);

// Find or F3 in the editor without a further match: "Search complete",
// information, OK, no countdown; the text is the quoted find text and
// " not found".
MessageBoxRequest SearchNotFoundMessage(const QString& findText);

// Replace (or Replace All) without an occurrence: "Search complete",
// information, OK, no countdown; "Could not find " and the quoted find text.
MessageBoxRequest ReplaceNotFoundMessage(const QString& findText);

// Escape while the editor holds changes: "Cancel edit", confirmation,
// Yes and No, No the default and cancel button, no countdown; the quoted
// title and whether its changes are to be thrown away. A stray Escape must
// not lose a page's work.
MessageBoxRequest DiscardChangesMessage(const QString& title);

}  // namespace quorvel
