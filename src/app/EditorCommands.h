// The editor's find, replace and clipboard commands on the editor widget and
// the two dialogs, so the window's handlers only pass their controls and
// search fields along. The searching itself is EditorSearch.h.
#pragma once

#include <QString>
#include <cstdint>

class QPlainTextEdit;

namespace quorvel {

class TSearchDialog;
class TReplaceDialog;

// SearchMemo on the editor's text: a match is selected with the editor
// focused and the caret scrolled into view; no match shows the
// "Search complete" box and leaves findPosition alone. Afterwards both
// dialogs are closed.
void SearchEditor(QPlainTextEdit& editor, const QString& findText, std::uint8_t findOptions,
                  std::int32_t& findPosition, TSearchDialog& findDialog,
                  TSearchDialog& replaceDialog);

// A dialog's Find Next: its options and find text become the search's.
void TakeDialogSearch(const TSearchDialog& dialog, QString& findText, std::uint8_t& findOptions);

// The replace dialog's Replace (all false) or Replace All (all true): its
// options become findOptions for the next F3; the occurrences are compared
// exactly and, with "whole word" ticked, only whole words are replaced. Replace changes the first occurrence in the text, Replace All
// every one in one pass as one undo step; none shows the "Could not find "
// box. The dialog stays open.
void ReplaceFromDialog(QPlainTextEdit& editor, const TReplaceDialog& dialog, bool all,
                       std::uint8_t& findOptions);

// Puts `text` on the clipboard as plain Unicode text with LF line breaks.
void SetClipboardText(const QString& text);

}  // namespace quorvel
