#include "store/TitleIndex.h"

#include "store/ProgressHandler.h"

#include <sqlite3.h>

namespace quorvel {

#define QUORVEL_TITLE_INDEX "WikiPagesWikiWordNoCase"
const char* const kTitleIndexName = QUORVEL_TITLE_INDEX;

namespace {

// 1 when the single-row, single-column query gives a non-zero count.
bool CountIsPositive(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    bool positive = false;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        positive = sqlite3_column_int(st, 0) > 0;
    // Any failure has already made the answer "no"; finalize only repeats it
    // (and is harmless on the null a failed prepare leaves).
    sqlite3_finalize(st);
    return positive;
}

// How long the index's commit waits for readers to let go of the file.
constexpr int kTitleIndexBusyMilliseconds = 500;

}  // namespace

bool EnsureTitleIndex(sqlite3* db, const std::function<bool()>& keepGoing)
{
    if (!CountIsPositive(db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='WikiPages'"))
        return false;
    if (CountIsPositive(db, "SELECT count(*) FROM sqlite_master WHERE type='index' AND "
                            "name='" QUORVEL_TITLE_INDEX "'"))
        return true;
    if (sqlite3_db_readonly(db, "main") == 1)
        return false;
    // One attempt: a file locked by a writer or read-only just keeps
    // scanning. A reader that is only passing by (a sync tool, the sqlite3
    // shell) holds its lock for moments; the commit waits that long for it
    // rather than leave the wiki without the index until the next start.
    const ProgressHandlerScope progress(db, keepGoing);
    sqlite3_busy_timeout(db, kTitleIndexBusyMilliseconds);
    const int rc = sqlite3_exec(db,
                                "CREATE INDEX IF NOT EXISTS " QUORVEL_TITLE_INDEX " "
                                "ON WikiPages(WikiWord COLLATE NOCASE)",
                                nullptr, nullptr, nullptr);
    // Setting and clearing the timeout cannot fail on an open connection.
    sqlite3_busy_timeout(db, 0);
    return rc == SQLITE_OK;
}

}  // namespace quorvel
