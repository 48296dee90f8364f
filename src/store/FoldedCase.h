// Case that is ignored for every script, the way a person reads titles and
// text: "ωμέγα" is "Ωμέγα", "straße" is "STRAßE". ASCII keeps exactly the
// rule of SQLite's LIKE (A to Z are a to z, nothing else becomes an ASCII
// letter), so every pattern written in ASCII finds the rows it always found:
// a character whose folded form would be ASCII (the Kelvin sign, the long s,
// the dotted capital I) stays itself.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

struct sqlite3;

namespace quorvel {

// The folded form of one code point.
char32_t FoldedCodePoint(char32_t c);

// Every code point whose folded form equals that of `c`, `c` included,
// in ascending order.
const std::vector<char32_t>& CaseVariants(char32_t c);

// True when the text holds only ASCII bytes.
bool IsAscii(QByteArrayView utf8);

// SQL LIKE over UTF-8 text with folded case: "%" is any run of characters,
// "_" any one character, every other character matches a character with
// the same folded form. A NULL text (nullptr) matches nothing.
bool FoldedLike(QByteArrayView pattern, const char* text, int textBytes);

// The SQL function foldedlike(pattern, text) on this connection, the
// LIKE above for the program's own queries. Nothing stored in the file
// (index, trigger, view) calls it, so any SQLite shell still reads and
// writes the wiki.
extern const char* const kFoldedLikeFunction;
void RegisterFoldedLike(sqlite3* db);

}  // namespace quorvel
