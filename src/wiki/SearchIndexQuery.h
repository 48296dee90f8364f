// What the search index is asked for a LIKE pattern: every run of three
// characters that each matching title or text must hold. The index only
// narrows the pages down; the pattern itself decides, so the listing is the
// one the pattern gives over every page.
#pragma once

#include <QString>

namespace quorvel {

// The FTS5 query ("abc" AND "bcd" ...) for `pattern`, built from its literal
// runs of at least three characters ("%" and "_" end a run). Empty when no
// such run remains: the pattern is then matched against every page.
// Characters the index folds otherwise than the program end a run too.
QString SearchIndexQuery(const QString& pattern);

}  // namespace quorvel
