// Selecting and replacing in the editor at the positions the text searches
// give, and Replace All as one undo step.
#include "dialogs/EditorEdits.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(EditorEdits, PositionsOfThePlainTextSelectTheSameCharacters)
{
    QPlainTextEdit editor;
    // The window loads page text with CR LF line breaks.
    editor.setPlainText(QStringLiteral("first line\r\nsecond \u00e9t\u00e9\r\nthird \U0001F600 end"));
    const QString text = editor.toPlainText();
    for (const QString& what : {QStringLiteral("second"), QStringLiteral("\u00e9t\u00e9"),
                                QStringLiteral("end")}) {
        const qsizetype at = text.indexOf(what);
        ASSERT_GE(at, 0);
        SelectInEditor(editor, at, what.size());
        EXPECT_EQ(editor.textCursor().selectedText(), what);
        EXPECT_EQ(editor.textCursor().position(), at + what.size());
    }
}

TEST(EditorEdits, ReplaceAllIsOneUndoStep)
{
    QPlainTextEdit editor;
    editor.setPlainText(QStringLiteral("cat\nand cat"));
    ReplaceInEditor(editor, {{0, 3, QStringLiteral("cats")}, {8, 3, QStringLiteral("cats")}});
    EXPECT_EQ(editor.toPlainText(), "cats\nand cats");
    EXPECT_EQ(editor.textCursor().position(), editor.toPlainText().size());
    editor.undo();
    EXPECT_EQ(editor.toPlainText(), "cat\nand cat");
    editor.redo();
    EXPECT_EQ(editor.toPlainText(), "cats\nand cats");
}

TEST(EditorEdits, ASingleReplaceLeavesTheCaretAfterIt)
{
    QPlainTextEdit editor;
    editor.setPlainText(QStringLiteral("a-b-a"));
    ReplaceInEditor(editor, {{0, 1, QStringLiteral("xyz")}});
    EXPECT_EQ(editor.toPlainText(), "xyz-b-a");
    EXPECT_EQ(editor.textCursor().position(), 3);
    ReplaceInEditor(editor, {});
    EXPECT_EQ(editor.toPlainText(), "xyz-b-a");
}

}  // namespace
}  // namespace quorvel
