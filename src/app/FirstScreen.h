// FirstScreen: the beginning of a large HTML document, enough to fill the
// first screen, shown while the whole document is read in elsewhere.
#pragma once

#include <QString>

namespace quorvel {

// `html` cut at the first line end at or after `bodyChars` characters of
// its body that is not inside a tag, followed by the document's own ending
// ("</body></html>"); elements left open at the cut are closed by the HTML
// reader. Empty when the body is not longer than `bodyChars` or has no such
// line end: then the document is small enough to be shown whole.
QString FirstScreenOf(const QString& html, qsizetype bodyChars);

}  // namespace quorvel
