// The editor's find, replace and clipboard commands on a real editor and the
// two dialogs, with message boxes answered by a scripted prompter.
#include "dialogs/FindDialogs.h"
#include "support/ScriptedPrompter.h"
#include "app/EditorCommands.h"
#include "wiki/EditorSearch.h"
#include "wiki/messages/EditMessages.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

class EditorCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { editor.show(); }

    int selectionStart() const { return editor.textCursor().selectionStart(); }

    // F3 with the window's search fields.
    void findNext() { SearchEditor(editor, findText, findOptions, findPosition, find, replace); }

    QPlainTextEdit editor;
    TFindDialog find;
    TReplaceDialog replace;
    QString findText;
    std::uint8_t findOptions = 0;
    std::int32_t findPosition = 0;
    ScriptedPrompter prompter;
    ScopedPrompter scope{prompter};
};

TEST_F(EditorCommandsTest, FindNextThenF3UntilNotFound)
{
    // "word" at 10, 50 and 90, with line breaks between (one character each
    // in the editor, CR LF as the page text is loaded).
    QString text = QString(120, u'.');
    for (int at : {10, 50, 90})
        text.replace(at, 4, QStringLiteral("word"));
    text[30] = u'\n';
    text[70] = u'\n';
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    editor.setPlainText(text);

    // Ctrl+F: from the top, an empty dialog; Find Next with its text.
    findPosition = 0;
    find.setFindText(QString());
    find.showAtCentreOf(editor);
    find.setFindText(QStringLiteral("WORD"));
    TakeDialogSearch(find, findText, findOptions);
    findNext();
    EXPECT_EQ(selectionStart(), 10);
    EXPECT_EQ(editor.textCursor().selectedText(), "word");
    EXPECT_FALSE(find.isVisible());  // closed after the search

    for (int expected : {50, 90}) {
        findNext();
        EXPECT_EQ(selectionStart(), expected);
    }
    EXPECT_TRUE(prompter.messages.empty());
    for (int again = 1; again <= 2; ++again) {
        findNext();
        ASSERT_EQ(int(prompter.messages.size()), again);
        EXPECT_EQ(prompter.messages.back(), SearchNotFoundMessage("WORD"));
        EXPECT_EQ(selectionStart(), 90);
    }
}

TEST_F(EditorCommandsTest, MatchCaseFromTheDialogHoldsForF3)
{
    editor.setPlainText(QStringLiteral("Word word WORD word"));
    find.setFindText(QStringLiteral("word"));
    find.findChild<QCheckBox*>(QStringLiteral("chkMatchCase"))->setChecked(true);
    TakeDialogSearch(find, findText, findOptions);
    EXPECT_EQ(findOptions, kFindMatchCase);
    findNext();
    EXPECT_EQ(selectionStart(), 5);
    findNext();
    EXPECT_EQ(selectionStart(), 15);
}

TEST_F(EditorCommandsTest, ReplaceTwiceThenCouldNotFind)
{
    editor.setPlainText(QStringLiteral("a-b-a"));
    replace.show();
    replace.setFindText(QStringLiteral("a"));
    replace.setReplaceText(QStringLiteral("x"));
    replace.findChild<QCheckBox*>(QStringLiteral("chkWholeWord"))->setChecked(true);
    ReplaceFromDialog(editor, replace, false, findOptions);
    EXPECT_EQ(editor.toPlainText(), "x-b-a");
    EXPECT_EQ(findOptions, kFindWholeWord);  // kept for the next F3
    ReplaceFromDialog(editor, replace, false, findOptions);
    EXPECT_EQ(editor.toPlainText(), "x-b-x");
    EXPECT_TRUE(prompter.messages.empty());
    ReplaceFromDialog(editor, replace, false, findOptions);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], ReplaceNotFoundMessage("a"));
    EXPECT_EQ(editor.toPlainText(), "x-b-x");
    EXPECT_TRUE(replace.isVisible());  // the replace dialog stays open
}

TEST_F(EditorCommandsTest, ReplaceAllWithTheFindTextInTheReplacement)
{
    editor.setPlainText(QStringLiteral("cat\r\nand cat, Cat"));
    replace.setFindText(QStringLiteral("cat"));
    replace.setReplaceText(QStringLiteral("cats"));
    ReplaceFromDialog(editor, replace, true, findOptions);
    EXPECT_EQ(editor.toPlainText(), "cats\nand cats, Cat");
    EXPECT_TRUE(prompter.messages.empty());
    editor.undo();  // one undo step for the whole command
    EXPECT_EQ(editor.toPlainText(), "cat\nand cat, Cat");

    replace.setFindText(QStringLiteral("dog"));
    ReplaceFromDialog(editor, replace, true, findOptions);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], ReplaceNotFoundMessage("dog"));
}

TEST_F(EditorCommandsTest, ClipboardGetsLineFeeds)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    SetClipboardText(QStringLiteral("one\r\ntwo \u00e9\r\n"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("one\ntwo \u00e9\n"));

    // The editor's own copy of a selection spanning lines gives line feeds too.
    editor.setPlainText(QStringLiteral("one\r\ntwo"));
    editor.selectAll();
    editor.copy();
    EXPECT_EQ(clipboard->text(), "one\ntwo");
}

}  // namespace
}  // namespace quorvel
