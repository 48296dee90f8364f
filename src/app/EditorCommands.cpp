/*
 * Connects the editor widget and the find and replace dialogs to the text routines. Each command
 * reads the editor's whole plain text, lets the search or replace routine work on that copy, then
 * applies the resulting selection or edits back to the widget. The caller owns the search state:
 * findPosition and findOptions are passed by reference, so the next search starts from what the
 * last one left.
 */
#include "app/EditorCommands.h"

#include "dialogs/EditorEdits.h"
#include "dialogs/FindDialogs.h"
#include "wiki/EditorSearch.h"
#include "wiki/messages/EditMessages.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>

namespace quorvel {

void SearchEditor(QPlainTextEdit& editor, const QString& findText, std::uint8_t findOptions,
                  std::int32_t& findPosition, TSearchDialog& findDialog,
                  TSearchDialog& replaceDialog)
{
    const SearchMemoStep step =
        SearchMemo(editor.toPlainText(), findText, findOptions, findPosition);
    if (step.found) {
        editor.setFocus();
        SelectInEditor(editor, step.position, step.length);
    } else {
        ShowMessage(*step.message);
    }
    // Both dialogs close whether or not a match was found.
    findDialog.hide();
    replaceDialog.hide();
}

void TakeDialogSearch(const TSearchDialog& dialog, QString& findText, std::uint8_t& findOptions)
{
    findOptions = MakeFindOptions(dialog.wholeWord(), dialog.matchCase());
    findText = dialog.findText();
}

void ReplaceFromDialog(QPlainTextEdit& editor, const TReplaceDialog& dialog, bool all,
                       std::uint8_t& findOptions)
{
    findOptions = MakeFindOptions(dialog.wholeWord(), dialog.matchCase());
    const QString text = editor.toPlainText();
    std::vector<TextReplacement> edits;
    if (all) {
        edits = ReplaceAllSteps(text, dialog.findText(), dialog.replaceText(), findOptions);
    } else if (auto edit =
                   ReplaceStep(text, dialog.findText(), dialog.replaceText(), findOptions)) {
        edits.push_back(*edit);
    }
    if (edits.empty()) {
        ShowMessage(ReplaceNotFoundMessage(dialog.findText()));
        return;
    }
    // The edits were worked out on the snapshot in text and are applied together in one call.
    ReplaceInEditor(editor, edits);
}

void SetClipboardText(const QString& text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(ToClipboardText(text));
}

}  // namespace quorvel
