// Applying find and replace results to the editor: selecting a match and
// replacing ranges of its text as one undo step each command.
#pragma once

#include <QString>
#include <vector>

class QPlainTextEdit;

namespace quorvel {

// An edit of the editor's text: replace `length` characters at `position`
// with `replacement`. Positions are the editor's own (one character per line
// break) and refer to the text before any edit of the same list; lists are
// in ascending order and do not overlap.
struct TextReplacement {
    qsizetype position = 0;
    qsizetype length = 0;
    QString replacement;
};

// Selects `length` characters from `position` (the caret at the end) and
// scrolls so that the caret is visible.
void SelectInEditor(QPlainTextEdit& editor, qsizetype position, qsizetype length);

// Applies `edits` as one undo step; the caret ends after the last
// replacement. Nothing happens for an empty list.
void ReplaceInEditor(QPlainTextEdit& editor, const std::vector<TextReplacement>& edits);

}  // namespace quorvel
