// The indexes that keep search and the listings quick on a large wiki:
//   WikiSearchIndex            every three-character run of each title and
//                              page text, case folded (an FTS5 table over
//                              WikiPages that stores no text of its own)
//   WikiTitleSearchIndex       the same for the titles alone
//   WikiSearchIndexInsert,     triggers on WikiPages that keep both right
//   WikiSearchIndexDelete,     whoever writes the file (this program, an
//   WikiSearchIndexUpdate      older one, the sqlite3 shell)
//   WikiPagesRecentChanges     the dates and title of every page, newest
//                              update first: the recent-changes listing
//                              reads its first rows and stops
//   WikiPagesHxWikiId          history rows by page
// None of them calls a function of this program, so any SQLite with FTS5
// (Debian's sqlite3 has it) reads and writes the file as before.
#pragma once

#include <functional>

struct sqlite3;

namespace quorvel {

class Database;

extern const char* const kSearchIndexName;
extern const char* const kTitleSearchIndexName;
extern const char* const kRecentChangesIndexName;
extern const char* const kHistoryIndexName;

// Characters a run must have before the search index can serve it.
constexpr int kSearchIndexGram = 3;

// True when both search indexes and their three triggers are in the file.
bool SearchIndexPresent(Database& db);

// True when every index above is in the file.
bool ListingIndexesPresent(Database& db);

enum class IndexBuild {
    Present,    // nothing was missing
    Built,      // the missing indexes were built and committed
    Cancelled,  // keepGoing said stop: the file is as it was
    Failed,     // read-only, locked or full: the file is as it was
};

// Builds whatever index above the file lacks, in one transaction. While it
// runs, `keepGoing` is called every few milliseconds; returning false stops
// the work and rolls it back.
IndexBuild BuildMissingIndexes(Database& db, const std::function<bool()>& keepGoing);

// True when the search index folds every case variant of `c` (as
// FoldedCodePoint sees them) to one form, so that a run holding `c` finds
// every row the program's own matching accepts. SQLite carries its own
// case tables; characters it folds otherwise are left to the scan.
bool IndexFoldsLikeProgram(char32_t c);

}  // namespace quorvel
