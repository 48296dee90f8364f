// One replacement in a text, as the editor search and replace produce them.
#pragma once

#include <QString>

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

}  // namespace quorvel
