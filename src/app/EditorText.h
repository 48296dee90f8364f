// The page text in the editor, character for character. The editor's
// document turns a few characters into paragraph breaks as text goes in:
// the paragraph separator U+2029 and the two noncharacters U+FDD0 and
// U+FDD1 that Qt keeps for frames. Those go in as a stand-in character
// marked with the one it stands for, and are read back as that, so a save
// writes what the page held. Every other character (the line separator
// U+2028, a leading byte-order mark, other noncharacters) is kept by the
// document as it is.
#pragma once

#include <QString>

class QPlainTextEdit;
class QTextDocument;

namespace quorvel {

// Replaces the editor's whole text (its undo history too, as setPlainText
// does) with `text`.
void PutEditorText(QPlainTextEdit& editor, const QString& text);

// The document's text with every paragraph break as LF and every stand-in
// as the character it stands for.
QString EditorRawText(const QTextDocument& document);

}  // namespace quorvel
