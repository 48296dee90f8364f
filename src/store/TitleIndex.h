// The index that lets a page be found by its title without reading every
// page: WikiWord under NOCASE, the collation LIKE compares ASCII letters
// with, so SQLite's LIKE optimization turns a pattern's literal prefix into
// a range of the index. The template database does not carry it; every wiki
// gets it the first time it is opened with write access.
#pragma once

#include <functional>

struct sqlite3;

namespace quorvel {

extern const char* const kTitleIndexName;

// Creates the index when the file has a WikiPages table and no such index.
// A file that cannot be written now (read-only, locked by another program)
// stays as it is and is tried again at its next opening: lookups then scan
// the table and find the same rows. While the index is built, `keepGoing`
// (when given) is asked every few milliseconds; false stops the build and
// leaves the file as it was. Returns true when the index exists afterwards.
bool EnsureTitleIndex(sqlite3* db, const std::function<bool()>& keepGoing = {});

}  // namespace quorvel
