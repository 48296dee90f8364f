// Long statements that let the window live: while the scope lasts, SQLite
// calls `keepGoing` every few rows' worth of work; when it answers false the
// running statement stops with SQLITE_INTERRUPT and its transaction is
// rolled back by SQLite, so the file stays as it was.
#pragma once

#include <functional>

struct sqlite3;

namespace quorvel {

// SQLite instructions between two calls of keepGoing.
constexpr int kProgressInstructions = 1000;

class ProgressHandlerScope {
public:
    // An empty `keepGoing` installs nothing.
    ProgressHandlerScope(sqlite3* db, const std::function<bool()>& keepGoing);
    ~ProgressHandlerScope();
    ProgressHandlerScope(const ProgressHandlerScope&) = delete;
    ProgressHandlerScope& operator=(const ProgressHandlerScope&) = delete;

private:
    sqlite3* db_;
    const std::function<bool()>* keepGoing_;
};

}  // namespace quorvel
