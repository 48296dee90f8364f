// Find and replace in the editor, over the editor's text as the editor holds
// it (one character per line break), so that positions found here are the
// positions the editor selects. Nothing here touches a widget: each function
// says what to select, replace or report, and the window does it.
#pragma once

#include "interaction/TextReplacement.h"
#include "interaction/Prompter.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace quorvel {

// Flags of the editor search, as kept in the window's FindOptions.
constexpr std::uint8_t kFindWholeWord = 1;
constexpr std::uint8_t kFindMatchCase = 2;

std::uint8_t MakeFindOptions(bool wholeWord, bool matchCase);

// The first match of `what` in `text` at or after `start`, forward only;
// -1 when there is none. Without kFindMatchCase letters match regardless of
// case; with kFindWholeWord a match must neither follow nor precede a word
// character (letter, digit or underscore). An empty `what` never matches.
qsizetype FindInText(const QString& text, const QString& what, qsizetype start,
                     std::uint8_t options);

// One step of the editor search (Find Next, F3). It starts just after the
// last match (findPosition plus the find text's length), or at the top
// while findPosition is 0, so a match at the very start is found again, and
// never wraps around. A match moves findPosition to it and asks the window
// to select it; no match leaves findPosition alone and carries the
// "Search complete" box. Either way the window closes both dialogs after.
struct SearchMemoStep {
    bool found = false;
    qsizetype position = 0;  // selection start, when found
    qsizetype length = 0;    // selection length, when found
    std::optional<MessageBoxRequest> message;  // when not found
};
SearchMemoStep SearchMemo(const QString& editorText, const QString& findText,
                          std::uint8_t findOptions, std::int32_t& findPosition);

// Replace: the first occurrence of `findText` in the whole text. Letters
// are compared exactly (case-sensitive) whatever the options; with
// kFindWholeWord in `options` an occurrence inside a longer word is passed
// over, as the ticked "whole word" promises. Nothing when there is none or
// the find text is empty.
std::optional<TextReplacement> ReplaceStep(const QString& editorText, const QString& findText,
                                           const QString& replaceText, std::uint8_t options);

// Replace All: every occurrence, left to right, in one pass over the
// original text, chosen as Replace chooses them. A replacement is never
// searched again, so a replace text holding the find text cannot loop.
std::vector<TextReplacement> ReplaceAllSteps(const QString& editorText, const QString& findText,
                                             const QString& replaceText, std::uint8_t options);

// The text after applying `edits` (ascending, not overlapping).
QString ApplyReplacements(const QString& text, const std::vector<TextReplacement>& edits);

// Text for the clipboard: plain Unicode text with LF line breaks. CR LF,
// lone CR and the editor's paragraph and line separators all become LF.
QString ToClipboardText(const QString& text);

}  // namespace quorvel
