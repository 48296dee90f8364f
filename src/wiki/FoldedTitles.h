// Finding a page by a title written in any case of any script: "ωμέγα" finds
// "Ωμέγα". The title index orders titles with ASCII case folded only, so the
// lookup asks it for each case variant of the title's first letters and
// checks the few titles found with the program's own folding.
#pragma once

#include "store/Statement.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace quorvel {

class Database;

enum class TitleMatch {
    Pattern,  // LIKE: "%" and "_" are wildcards
    Equal,    // the same characters, case ignored
};

// The least id among pages whose title matches `word`, leaving out page
// `except`; 0 when there is none.
std::int32_t FirstIdByFoldedTitle(Database& db, const QString& word, TitleMatch match,
                                  std::int32_t except = 0);

// The same lookup for many titles in a row (every link of a long page): the
// statement is prepared once.
class FoldedTitleLookup {
public:
    explicit FoldedTitleLookup(Database& db);
    std::int32_t FirstId(const QString& word, TitleMatch match, std::int32_t except = 0);

private:
    Statement titleRange_;
};

}  // namespace quorvel

namespace quorvel {

// How many completions the Go To prompt offers at most.
constexpr int kMostCompletions = 12;

// Titles that begin with `typed`, case ignored, best first: a title equal
// to it, then those beginning with it in the same case, then the others;
// shorter before longer, then in title order. Ranked among the first
// titles of the title index's order, so each keystroke reads a few rows.
QStringList TitleCompletions(Database& db, const QString& typed, int most = kMostCompletions);

}  // namespace quorvel
