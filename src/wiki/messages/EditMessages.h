// The message boxes of editing: the two that stop a save, and the two that
// report an editor search or replace without a match.
#pragma once

#include "interaction/Prompter.h"

#include <QString>

namespace quorvel {

// A link with a blank right inside its brackets; error, OK, 10 s countdown.
MessageBoxRequest LinkFormatMessage();

// The save could not be written; error, OK, 10 s countdown.
MessageBoxRequest SaveFailureMessage();

// Find or F3 in the editor without a further match: "Search complete",
// information, OK, no countdown; the text is the quoted find text and
// " not found".
MessageBoxRequest SearchNotFoundMessage(const QString& findText);

// Replace (or Replace All) without an occurrence: "Search complete",
// information, OK, no countdown; "Could not find " and the quoted find text.
MessageBoxRequest ReplaceNotFoundMessage(const QString& findText);

}  // namespace quorvel
