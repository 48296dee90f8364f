// The LIKE pattern of a wiki search, built from what the user typed. "%" and
// "_" typed by the user are kept: they act as wildcards.
#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

// True when the text is a phrase in double quotes: at least two characters,
// the first and the last a double quote. A lone quote mark is no phrase.
bool QuotedString(const QString& text);

// Clears `words` and adds every maximal run of letters in `text`, in order.
// Letters are what Unicode classifies as alphabetic: letters of any script,
// letter numbers, and the combining marks that follow a letter (vowel signs,
// accents typed as separate characters). Digits, blanks and punctuation only
// separate words.
void SplitWords(const QString& text, QStringList& words);

// The pattern for `text`:
//   "a b" in quotes       -> "%a b%"
//   one word ("version 2") -> "%version 2%" (the whole text, as typed)
//   several words          -> "%two%words%" (in this order, anything between)
//   no letter ("2011")     -> "%2011%" (searched as typed, not as "%", which
//                             would list every page)
QString SearchPattern(const QString& text);

}  // namespace quorvel
