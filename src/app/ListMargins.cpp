/*
 * Moves a list item's bottom margin below the deeper lists nested after it. One pass copies each
 * block's list indent and margin, a second works out the moves on those copies, and a third writes
 * back only the changed blocks through one cursor.
 */
#include "app/ListMargins.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <vector>

namespace quorvel {

void MoveListEndMarginsBelowNestedLists(QTextDocument& document)
{
    struct ListBlock {
        QTextBlock block;
        int indent = -1;       // of its list; -1 for a block outside lists
        qreal margin = 0;      // bottom margin, as the moves leave it
        bool changed = false;
    };
    std::vector<ListBlock> blocks;
    blocks.reserve(std::size_t(document.blockCount()));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextList* list = block.textList();
        blocks.push_back({block, list ? list->format().indent() : -1,
                          list ? block.blockFormat().bottomMargin() : 0, false});
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].indent < 0 || blocks[i].margin <= 0)
            continue;
        std::size_t last = i;
        // Nested blocks are the following ones of deeper indent; a block outside lists (-1) or of
        // equal indent ends them. E.g. an item of indent 1 and margin 12, then two blocks of
        // indent 2: the item gets 0 and the second nested block gets 12.
        while (last + 1 < blocks.size() && blocks[last + 1].indent > blocks[i].indent)
            ++last;
        if (last == i)
            continue;
        const qreal margin = blocks[i].margin;
        blocks[i].margin = 0;
        blocks[i].changed = true;
        // A nested block keeps its own margin when that is larger.
        if (blocks[last].margin < margin) {
            blocks[last].margin = margin;
            blocks[last].changed = true;
        }
    }
    QTextCursor cursor(&document);
    bool editing = false;
    for (const ListBlock& entry : blocks) {
        if (!entry.changed)
            continue;
        if (!editing) {
            cursor.beginEditBlock();
            editing = true;
        }
        // Only the bottom margin is set, so merging leaves the block's other properties as they
        // were.
        QTextBlockFormat format;
        format.setBottomMargin(entry.margin);
        cursor.setPosition(entry.block.position());
        cursor.mergeBlockFormat(format);
    }
    if (editing)
        cursor.endEditBlock();
}

}  // namespace quorvel
