// Building the indexes and the link table a wiki file lacks (one written by
// an older program or by hand), once, when the program opens it with write
// access; and reading again the pages another program changed. Long builds
// show the progress box; Cancel leaves the file as it was, the wiki works
// by scanning the pages, and the next start offers the build again.
#pragma once

#include "store/SearchIndex.h"

#include <QString>

namespace quorvel {

class Database;

inline const QString kIndexBuildCaption = QStringLiteral("Preparing the wiki");
inline const QString kIndexBuildText =
    QStringLiteral("Indexing the pages for quick search and listings. This is done once.");

IndexBuild BuildIndexesWithProgress(Database& db);

// True when the link table answers: it was there or has just been built.
bool LinkTableReady(IndexBuild state);

// Readies the link table for work that needs it (a listing, a rename):
// a writable wiki lacking it gets it built as at the first open, a
// read-only one the connection's temporary copy, and pages another program
// changed are read again. Long work shows the progress box past half a
// second; Cancel returns Cancelled and leaves the file as it was.
IndexBuild PrepareLinkTableWithProgress(Database& db);

// Opens the wiki (raising SqliteError as Database::open does). The title
// index an opening builds for a file that lacks it shows the same progress
// box; returns Cancelled when the user stopped that build (the file is then
// as it was, and the other indexes are not offered again this time).
IndexBuild OpenWithIndexProgress(Database& db);

}  // namespace quorvel
