// The viewer's fix-up of list margins in a loaded document.
#pragma once

class QTextDocument;

namespace quorvel {

// The layout puts a list's bottom margin on its last item of its own, even
// when lists nested in that item follow it; the gap then opens between the
// item and its nested list. Moves such a margin below the nested lists. The
// new margins are worked out first and written in one edit, so the document
// is laid out again once, not once per changed block.
void MoveListEndMarginsBelowNestedLists(QTextDocument& document);

}  // namespace quorvel
