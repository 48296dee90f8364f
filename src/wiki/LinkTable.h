// The wiki's web of links, kept in the file beside the pages:
//   WikiLinks          one row per page and page it links to: the target as
//                      first written and its LinkKey (trimmed, case folded)
//   WikiLinksByTarget  the rows by folded target: who links to a page
//   WikiLinksByPage    the rows by linking page: replacing a page's links
//   WikiLinksChanged   pages whose links must be read again
//   WikiLinksInsert,   triggers on WikiPages that mark a page inserted or
//   WikiLinksUpdate,   changed, and drop a deleted page's links, whoever
//   WikiLinksDelete    writes the file (this program, the sqlite3 shell, a
//                      sync tool)
// Links are read by the markup engine (wiki/PageLinks), which no trigger can
// call: the program reads the marked pages again before it uses the table,
// and its own writes do so in the transaction that changed them. Nothing
// stored calls a function of this program, so any sqlite3 reads and writes
// the file as before.
#pragma once

#include "store/SearchIndex.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace quorvel {

class Database;

struct LinkingPage {
    qint64 wikiId;
    QString title;
};

struct WantedPage {
    QString target;  // as first written in a link
    int wantedBy;    // pages linking to it
};

// True when the table, its indexes and its three triggers are in the file.
bool LinkTablePresent(Database& db);

// True when the queries below can answer from a table: the file's own, or
// for a read-only file without one, the connection's temporary copy.
bool LinkTableUsable(Database& db);

// Pages marked changed that are still to be read again, counted up to
// `atMost`; 0 in a file without the table or a read-only one (which the
// program cannot write, so it answers from the rows the file holds).
int PagesToReadAgain(Database& db, int atMost);

// So many changed pages are read again in a blink: no progress box, and
// the status-bar count may do it on its own.
constexpr int kFewPagesToReadAgain = 64;

// True when the table is usable and no page is waiting to be read again:
// the queries below then answer without long work.
bool LinkTableUpToDate(Database& db);

// Builds the table for a wiki that lacks it, then reads again every page
// marked changed. Work of its own runs in one transaction; inside the
// caller's transaction it becomes part of that one. `keepGoing` (may be
// empty) is called every few pages and rows; false stops and rolls back.
// A read-only file without the table gets the connection's temporary copy
// (built the same way, gone when the connection closes); one with the
// table is left alone, and the queries answer from the rows it holds.
// Raises StoreError when the database fails inside the caller's
// transaction.
IndexBuild BringLinkTableUpToDate(Database& db, const std::function<bool()>& keepGoing = {});

// Inside the caller's transaction, after it wrote pages: reads the pages
// marked changed again, so the table is committed with them. Does nothing
// in a file without the table (the next BringLinkTableUpToDate builds it)
// or a read-only one. Raises StoreError.
void UpdateLinksOfChangedPages(Database& db);

// Inside the caller's transaction, after a rename wrote the pages now
// marked changed with every link to `oldTitle` rewritten to `newTitle` and
// nothing else: moves their rows to the new target and takes the marks
// away, which spares reading those pages again. Where the new name would
// not read back as the same link (it ends in "]", or it names a document),
// the pages are read again instead. Raises StoreError.
void MoveRenamedLinks(Database& db, const QString& oldTitle, const QString& newTitle);

// Each query below reads the pages marked changed again first; without a
// table to answer from (never built, or its build cancelled or failed) it
// answers nothing and builds none: a build may take long and is started
// only where the progress box shows it (wiki/IndexBuilding).

// Pages holding a link to `title` (as LinkKey compares), a page's link to
// itself included; in title order.
std::vector<LinkingPage> PagesLinkingTo(Database& db, const QString& title);
int CountPagesLinkingTo(Database& db, const QString& title);

// Link targets no page answers to (as the window's title lookup finds
// pages), most wanted first, then by target.
std::vector<WantedPage> WantedPages(Database& db);

// Pages no other page links to, Home, Sandbox and What's New aside; in
// title order.
std::vector<LinkingPage> OrphanedPages(Database& db);

// The least page id that links to `title`; 0 when none does.
qint64 FirstPageLinkingTo(Database& db, const QString& title);

// The ids of the pages linking to `title`, ascending.
std::vector<qint64> IdsOfPagesLinkingTo(Database& db, const QString& title);

}  // namespace quorvel
