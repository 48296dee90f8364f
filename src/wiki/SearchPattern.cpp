/*
 * Turns typed search text into a LIKE pattern: a quoted phrase keeps what is inside the quotes,
 * two or more letter words are joined by %, and anything else is wrapped whole.
 */
#include "wiki/SearchPattern.h"

namespace quorvel {

namespace {

const QChar kQuote = u'"';
const QString kAnyRun = QStringLiteral("%");

bool IsLetterCodePoint(char32_t c)
{
    return QChar::isLetter(c) || QChar::category(c) == QChar::Number_Letter;
}

bool IsMarkCodePoint(char32_t c)
{
    return QChar::isMark(c);
}

}  // namespace

bool QuotedString(const QString& text)
{
    return text.size() >= 2 && text.front() == kQuote && text.back() == kQuote;
}

void SplitWords(const QString& text, QStringList& words)
{
    words.clear();
    QString word;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        // Whole code points, so letters beyond the basic plane count too.
        char32_t c = text[i].unicode();
        qsizetype width = 1;
        // An unpaired surrogate is taken alone and, being no letter or mark, ends the current
        // word.
        if (text[i].isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            width = 2;
        }
        // A mark only extends a word already begun, so a mark with no letter before it acts as a
        // separator.
        if (IsLetterCodePoint(c) || (!word.isEmpty() && IsMarkCodePoint(c))) {
            word.append(text.mid(i, width));
        } else if (!word.isEmpty()) {
            words.append(word);
            word.clear();
        }
        i += width;
    }
    if (!word.isEmpty())
        words.append(word);
}

QString SearchPattern(const QString& text)
{
    if (QuotedString(text))
        return kAnyRun + text.mid(1, text.size() - 2) + kAnyRun;
    QStringList words;
    SplitWords(text, words);
    // Fewer than two words keeps the raw text, so "C++" gives "%C++%" rather than "%C%".
    if (words.size() <= 1)
        return kAnyRun + text + kAnyRun;
    QString pattern = kAnyRun;
    for (const QString& word : words)
        pattern += word + kAnyRun;
    return pattern;
}

}  // namespace quorvel
