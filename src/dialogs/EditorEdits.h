// Applying find and replace results to the editor: selecting a match and
// replacing ranges of its text as one undo step each command.
#pragma once

#include "interaction/TextReplacement.h"

#include <QString>
#include <vector>

class QPlainTextEdit;

namespace quorvel {

// Selects `length` characters from `position` (the caret at the end) and
// scrolls so that the caret is visible.
void SelectInEditor(QPlainTextEdit& editor, qsizetype position, qsizetype length);

// Applies `edits` as one undo step; the caret ends after the last
// replacement. Nothing happens for an empty list.
void ReplaceInEditor(QPlainTextEdit& editor, const std::vector<TextReplacement>& edits);

}  // namespace quorvel
