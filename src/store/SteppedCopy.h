// SQLite's online backup run a few hundred pages at a time, so that the
// window keeps answering between steps and the user may stop the copy.
// Used for backup copies and to put a compacted copy in place.
#pragma once

#include <functional>

struct sqlite3;

namespace quorvel {

// Pages copied per step: a few milliseconds of work.
constexpr int kCopyPagesPerStep = 256;

// Copies the main database of `source` over the main database of
// `destination`. Busy or locked steps are retried like a statement's step.
// `keepGoing` is asked after every step but the last; false stops the copy
// and sets `cancelled`. Returns SQLITE_DONE when the copy is complete; any
// other code leaves the destination as it was (its write transaction is
// rolled back), and the destination's error code and message tell why.
int CopyDatabaseInSteps(sqlite3* destination, sqlite3* source, const std::function<bool()>& keepGoing,
                        bool& cancelled);

}  // namespace quorvel
