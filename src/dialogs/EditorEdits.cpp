#include "dialogs/EditorEdits.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace quorvel {

void SelectInEditor(QPlainTextEdit& editor, qsizetype position, qsizetype length)
{
    QTextCursor cursor(editor.document());
    cursor.setPosition(static_cast<int>(position));
    cursor.setPosition(static_cast<int>(position + length), QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    editor.ensureCursorVisible();
}

void ReplaceInEditor(QPlainTextEdit& editor, const std::vector<TextReplacement>& edits)
{
    if (edits.empty())
        return;
    QTextCursor cursor(editor.document());
    cursor.beginEditBlock();
    // From the last edit back, so the positions of those before stay valid.
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
        cursor.setPosition(static_cast<int>(edit->position));
        cursor.setPosition(static_cast<int>(edit->position + edit->length),
                           QTextCursor::KeepAnchor);
        cursor.insertText(edit->replacement);
    }
    cursor.endEditBlock();
    // The caret after the last replacement: its end moved by every earlier
    // edit's change of length.
    qsizetype shift = 0;
    for (std::size_t i = 0; i + 1 < edits.size(); ++i)
        shift += edits[i].replacement.size() - edits[i].length;
    const TextReplacement& last = edits.back();
    cursor.setPosition(static_cast<int>(last.position + shift + last.replacement.size()));
    editor.setTextCursor(cursor);
    editor.ensureCursorVisible();
}

}  // namespace quorvel
