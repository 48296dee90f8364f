/*
 * Finds and replaces over a plain QString and only reports what to do. FindInText is the single
 * scanner. The search step, the replace step and replace-all each call it with their own start and
 * options, and return a position or a list of edits. ApplyReplacements turns such a list into new
 * text, and ToClipboardText turns every kind of line break into LF.
 */
#include "wiki/EditorSearch.h"

#include "wiki/messages/EditMessages.h"

namespace quorvel {

namespace {

bool IsWordChar(QChar c)
{
    // Non-spacing marks count as word characters, so a combining accent keeps the letter it
    // follows inside the word.
    return c.isLetterOrNumber() || c == u'_' || c.category() == QChar::Mark_NonSpacing;
}

bool IsWholeWordAt(const QString& text, qsizetype position, qsizetype length)
{
    // Example: "cat" at 0 in "cats" passes this test because nothing comes before it, but fails
    // the next one because the 's' at 3 is a word character.
    if (position > 0 && IsWordChar(text[position - 1]))
        return false;
    const qsizetype end = position + length;
    return end >= text.size() || !IsWordChar(text[end]);
}

// Replacing always compares letters exactly; only "whole word" is taken
// from the dialog.
std::uint8_t ExactReplaceOptions(std::uint8_t options)
{
    // Example: whole word alone (1) gives 1|2 = 3, match case alone (2) stays 2, and 0 becomes 2.
    return static_cast<std::uint8_t>((options & kFindWholeWord) | kFindMatchCase);
}

}  // namespace

std::uint8_t MakeFindOptions(bool wholeWord, bool matchCase)
{
    return static_cast<std::uint8_t>((wholeWord ? kFindWholeWord : 0)
                                     | (matchCase ? kFindMatchCase : 0));
}

qsizetype FindInText(const QString& text, const QString& what, qsizetype start,
                     std::uint8_t options)
{
    if (what.isEmpty() || start < 0 || start > text.size())
        return -1;
    const Qt::CaseSensitivity cs =
        (options & kFindMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // After a match that fails the whole-word test, the scan moves on by one character rather than
    // by the match length, so overlapping candidates are still tried.
    for (qsizetype at = text.indexOf(what, start, cs); at >= 0;
         at = text.indexOf(what, at + 1, cs)) {
        if (!(options & kFindWholeWord) || IsWholeWordAt(text, at, what.size()))
            return at;
    }
    return -1;
}

SearchMemoStep SearchMemo(const QString& editorText, const QString& findText,
                          std::uint8_t findOptions, std::int32_t& findPosition)
{
    // Example: a last match at 10 for "cat" resumes the search at 13. A start past the end makes
    // FindInText return -1, which is reported as not found.
    const qsizetype start = findPosition != 0 ? qsizetype(findPosition) + findText.size() : 0;
    SearchMemoStep step;
    const qsizetype at = FindInText(editorText, findText, start, findOptions);
    if (at < 0) {
        step.message = SearchNotFoundMessage(findText);
        return step;
    }
    step.found = true;
    step.position = at;
    step.length = findText.size();
    findPosition = static_cast<std::int32_t>(at);
    return step;
}

std::optional<TextReplacement> ReplaceStep(const QString& editorText, const QString& findText,
                                           const QString& replaceText, std::uint8_t options)
{
    const qsizetype at = FindInText(editorText, findText, 0, ExactReplaceOptions(options));
    if (at < 0)
        return std::nullopt;
    return TextReplacement{at, findText.size(), replaceText};
}

std::vector<TextReplacement> ReplaceAllSteps(const QString& editorText, const QString& findText,
                                             const QString& replaceText, std::uint8_t options)
{
    std::vector<TextReplacement> edits;
    const std::uint8_t exact = ExactReplaceOptions(options);
    for (qsizetype at = FindInText(editorText, findText, 0, exact); at >= 0;
         at = FindInText(editorText, findText, at + findText.size(), exact))
        edits.push_back(TextReplacement{at, findText.size(), replaceText});
    return edits;
}

QString ApplyReplacements(const QString& text, const std::vector<TextReplacement>& edits)
{
    QString result;
    qsizetype copied = 0;
    for (const TextReplacement& edit : edits) {
        // Copies the untouched text between the previous edit's end and this edit's start.
        // Example: "a cat" with {2, 3, "dog"} copies "a ", adds "dog", and the empty tail after 5
        // gives "a dog".
        result += QStringView(text).mid(copied, edit.position - copied);
        result += edit.replacement;
        copied = edit.position + edit.length;
    }
    result += QStringView(text).mid(copied);
    return result;
}

QString ToClipboardText(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            // A CR followed by LF is consumed as one break, so "a\r\nb" becomes "a\nb" and not two
            // line feeds.
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            result += u'\n';
        } else if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            result += u'\n';
        } else {
            result += c;
        }
    }
    return result;
}

}  // namespace quorvel
